macro_rules! cli {
    ($name:ident, $t:ty, $($setting:tt)*) => {
        struct $name {
            #[arg($($setting)*)]
            value: $t,
        }
    };
}
