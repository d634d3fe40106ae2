pub(crate) struct Generic<'a, T: Clone + 'a, const N: usize = 4>
where
    T: std::str::FromStr,
{
    #[arg(long)]
    value: Option<T>,
    #[arg(skip)]
    marker: std::marker::PhantomData<&'a [u8; N]>,
}
