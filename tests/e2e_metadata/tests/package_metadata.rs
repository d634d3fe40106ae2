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

#[test]
fn package_macros_read_the_same_metadata_as_the_derive() {
    assert_eq!(varlo::crate_name!(), "varlo-e2e-metadata");
    assert_eq!(varlo::crate_version!(), "0.1.0-rc.1+build.7");
    assert_eq!(varlo::crate_description!(), env!("CARGO_PKG_DESCRIPTION"));
    let derived = FromCargo::command();
    assert_eq!(Some(varlo::crate_authors!()), derived.get_author());
    assert_eq!(
        varlo::crate_authors!("\n"),
        "Zoë \"Z\" <mailto:z@example.com>\nBack\\slash <b@x>"
    );

    let cmd = varlo::command!();
    assert_eq!(cmd.get_name(), derived.get_name());
    assert_eq!(cmd.get_version(), derived.get_version());
    assert_eq!(cmd.get_author(), derived.get_author());
    assert_eq!(
        cmd.get_about().map(ToString::to_string),
        derived.get_about().map(ToString::to_string)
    );
    let renamed = varlo::command!("other").arg(varlo::Arg::new("input"));
    assert_eq!(renamed.get_name(), "other");
    assert_eq!(renamed.get_version(), derived.get_version());
    renamed.debug_assert();
}
