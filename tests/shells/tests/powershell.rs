//! The PowerShell script, which Debian does not ship a shell for: compared with the reviewed
//! copy in `golden/rich.ps1`. `VARLO_GOLDEN_BLESS=1` rewrites that copy after a deliberate change.
mod common;

use std::path::Path;

#[test]
fn the_powershell_script_is_the_reviewed_one() {
    let got = common::script("powershell");
    let golden = Path::new(env!("CARGO_MANIFEST_DIR")).join("tests/golden/rich.ps1");
    if std::env::var_os("VARLO_GOLDEN_BLESS").is_some() {
        std::fs::write(&golden, &got).unwrap();
        return;
    }
    let want = std::fs::read_to_string(&golden).expect("the golden script exists");
    if got != want {
        let line = got
            .lines()
            .zip(want.lines())
            .position(|(g, w)| g != w)
            .unwrap_or_else(|| got.lines().count().min(want.lines().count()));
        panic!(
            "the PowerShell script differs from golden/rich.ps1 from line {}:\n got: {:?}\nwant: {:?}",
            line + 1,
            got.lines().nth(line),
            want.lines().nth(line)
        );
    }
}
