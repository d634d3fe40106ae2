// An item made by macro_rules reaches the derive with its fragments in invisible groups; an
// error inside a fragment still lands on the token the user wrote in the macro call.
use varlo::Parser;

macro_rules! cli {
    ($name:ident, $t:ty, $($setting:tt)*) => {
        #[derive(Parser)]
        struct $name {
            #[arg($($setting)*)]
            value: $t,
        }
    };
}

cli!(Fine, Vec<String>, long);
cli!(Broken, Option<u8>, long, short = );
