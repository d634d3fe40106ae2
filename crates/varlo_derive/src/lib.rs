//! Derive macros for the varlo command-line argument parser.
extern crate proc_macro;
use proc_macro::TokenStream;

#[proc_macro_derive(ValueEnum, attributes(varlo, value))]
pub fn value_enum(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}

#[proc_macro_derive(Parser, attributes(varlo, fendrel, command, arg, group))]
pub fn parser(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}

#[proc_macro_derive(Subcommand, attributes(varlo, command, arg, group))]
pub fn subcommand(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}

#[proc_macro_derive(Args, attributes(varlo, command, arg, group))]
pub fn args(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}
