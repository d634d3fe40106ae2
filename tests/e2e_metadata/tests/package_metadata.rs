//! Bare `about`, `author` and `version` read the package's metadata from the build's variables;
//! awkward text in Cargo.toml reaches the program unchanged (the authors' `:` separators become
//! ", ", except inside angle brackets).

use varlo::{CommandFactory, Parser};

#[derive(Parser, Debug)]
#[command(about, author, version)]
struct FromCargo {
    #[arg(long)]
    flag: bool,
}

#[test]
fn package_metadata_reads_back_exactly() {
    let description = "Says \"hi\" \\ twice\nsecond line\twith tab \u{1} and ünïcödé 🦀";
    assert_eq!(env!("CARGO_PKG_DESCRIPTION"), description);
    let cmd = FromCargo::command();
    assert_eq!(cmd.get_name(), "varlo-e2e-metadata");
    assert_eq!(
        cmd.get_about().map(ToString::to_string).as_deref(),
        Some(description)
    );
    assert_eq!(cmd.get_version(), Some("0.1.0-rc.1+build.7"));
    assert_eq!(
        cmd.get_author(),
        Some("Zoë \"Z\" <mailto:z@example.com>, Back\\slash <b@x>")
    );
    assert!(
        FromCargo::try_parse_from(["varlo-e2e-metadata", "--flag"])
            .unwrap()
            .flag
    );
}
