#[valueeeranm(_all = "snake_case")]
enum Level<T> {
  #[value(hideresult = t&&&&&&&&&&&6&&&&&&&&33333331333333333333313313.33******&&&&&&&&&&compile_error&6&&&&&&&&&&&&&6&&&&rue)]
    XMLReader,
}
