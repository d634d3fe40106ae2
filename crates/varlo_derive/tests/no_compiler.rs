//! A machine without a usable C++20 compiler gets one paragraph from the build script that says
//! what is missing and how to fix it, never a panic with a backtrace note.

use std::process::Command;

/// Builds this crate in a target directory of its own with `env` set; returns cargo's stderr.
fn build_with(env: &[(&str, &str)]) -> String {
    let mut cargo = Command::new(env!("CARGO"));
    cargo
        .args([
            "build",
            "--offline",
            "--quiet",
            "-p",
            "varlo_derive",
            "--target-dir",
        ])
        .arg(concat!(env!("CARGO_TARGET_TMPDIR"), "/no_compiler"))
        .current_dir(env!("CARGO_MANIFEST_DIR"));
    for var in ["CXX", "HOST_CXX", "CXXFLAGS", "HOST_CXXFLAGS", "RUSTFLAGS"] {
        cargo.env_remove(var);
    }
    for (var, value) in env {
        cargo.env(var, value);
    }
    let output = cargo.output().expect("cargo runs");
    assert!(!output.status.success(), "the build succeeded with {env:?}");
    String::from_utf8_lossy(&output.stderr).into_owned()
}

/// The environment of a build and the parts its paragraph must have.
type Case = (
    &'static [(&'static str, &'static str)],
    &'static [&'static str],
);

#[test]
fn a_missing_or_too_old_compiler_is_one_paragraph() {
    let cases: &[Case] = &[
        (
            &[("CXX", "/nonexistent/c++")],
            &["the compiler CXX names: `/nonexistent/c++` was not found"],
        ),
        (
            &[("CXXFLAGS", "-std=c++17")],
            &[
                "as CXX is not set",
                "does not accept C++20",
                "each with CXXFLAGS `-std=c++17` added",
            ],
        ),
    ];
    for (env, wanted) in cases {
        let stderr = build_with(env);
        let paragraph = "error: varlo_derive needs a C++20 compiler for the host";
        assert!(stderr.contains(paragraph), "{env:?}:\n{stderr}");
        for part in *wanted {
            assert!(stderr.contains(part), "{env:?}: no {part:?} in\n{stderr}");
        }
        assert!(stderr.contains("`CXX=clang++ cargo build`"), "{stderr}");
        assert!(stderr.contains("apt install g++"), "{stderr}");
        assert!(!stderr.contains("panicked"), "{stderr}");
        assert!(!stderr.contains("RUST_BACKTRACE"), "{stderr}");
    }
}
