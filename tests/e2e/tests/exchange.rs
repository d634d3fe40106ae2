//! The token exchange between rustc and the core: what a derive is handed comes back intact.
//! Raw and non-ASCII identifiers, items made by macro_rules (whose fragments arrive in invisible
//! groups), every literal form in settings, and the build variables cargo sets.

use varlo::{CommandFactory, Parser};

#[derive(Parser, Debug, PartialEq)]
#[command(version, about)]
struct Names {
    #[arg(long)]
    r#type: String,
    #[arg(long)]
    größe: Option<u32>,
    #[arg(short = 'ä', long = "straße")]
    street: Option<String>,
}

#[test]
fn identifiers_keep_their_text() {
    let cli = Names::try_parse_from(["prog", "--type", "t", "--größe", "3", "-ä", "x"]).unwrap();
    assert_eq!(
        cli,
        Names {
            r#type: "t".into(),
            größe: Some(3),
            street: Some("x".into())
        }
    );
    let cli = Names::try_parse_from(["prog", "--type", "t", "--straße", "y"]).unwrap();
    assert_eq!(cli.street.as_deref(), Some("y"));
}

#[test]
fn build_variables_reach_the_derive() {
    let cmd = Names::command();
    assert_eq!(cmd.get_name(), env!("CARGO_PKG_NAME"));
    assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
}

macro_rules! cli {
    ($name:ident, $t:ty, $long:literal, $default:expr) => {
        #[derive(Parser, Debug)]
        struct $name {
            #[arg(long = $long, default_value_t = $default)]
            value: $t,
        }
    };
}

cli!(FromMacro, u64, "count", 40 + 2);

#[test]
fn macro_fragments_pass_through() {
    assert_eq!(FromMacro::try_parse_from(["prog"]).unwrap().value, 42);
    assert_eq!(
        FromMacro::try_parse_from(["prog", "--count", "7"])
            .unwrap()
            .value,
        7
    );
}

// Settings that take only a string literal accept one passed as a `literal` fragment.
macro_rules! renamed_cli {
    ($name:ident, $casing:literal) => {
        #[derive(Parser, Debug)]
        #[command(rename_all = $casing)]
        struct $name {
            #[arg(long)]
            dry_run: bool,
        }
    };
}

renamed_cli!(RenamedFromMacro, "SCREAMING_SNAKE_CASE");

#[test]
fn string_literal_settings_from_macro_fragments() {
    let cli = RenamedFromMacro::try_parse_from(["prog", "--DRY_RUN"]).unwrap();
    assert!(cli.dry_run);
}

#[derive(Parser, Debug)]
struct Literals {
    #[arg(long, default_value = r#"raw "quoted" \n"#)]
    raw: String,
    #[arg(long, default_value = "tab\tquote\"unicode\u{e9}")]
    escaped: String,
    #[arg(long, default_value_t = 0x1f_u8)]
    hex: u8,
    #[arg(long, default_value_t = -2.5e1)]
    float: f64,
    #[arg(long, default_value_t = b'x')]
    byte: u8,
}

#[test]
fn literals_keep_their_value() {
    let cli = Literals::try_parse_from(["prog"]).unwrap();
    assert_eq!(cli.raw, r#"raw "quoted" \n"#);
    assert_eq!(cli.escaped, "tab\tquote\"unicode\u{e9}");
    assert_eq!(cli.hex, 31);
    assert_eq!(cli.float, -25.0);
    assert_eq!(cli.byte, b'x');
}

#[test]
fn the_derived_commands_are_consistent() {
    for cmd in [Names::command(), Literals::command()] {
        cmd.debug_assert();
    }
}
