//! How the build script groups the core's sources into translation units, and the optimisation
//! level of each.
//!
//! A derive's time goes to the few files that build and copy token streams; the rest (lexer,
//! syntax parser, casing tables, diagnostics) runs briefly per derive. Measured with
//! callgrind on a 200-option CLI: everything at -O1 runs 65M instructions, everything at -Og 92M,
//! and only the files below at -O1 with the rest at -Og 68M. The split costs little build
//! time: on a quiet machine the -O1 unit took 2.6 s and the -Og unit 2.7 s, where two balanced
//! halves of an all -Og build would take about 2.3 s each; the derive runs at nearly -O1 speed.

use std::fs;
use std::path::{Path, PathBuf};

/// Sources compiled at -O1, relative to the repository root. A file missing here is compiled
/// at -Og, which is only slower at expansion time.
const HOT: &[&str] = &[
    "abi/entry.cpp",
    "abi/validate.cpp",
    "abi/wire.cpp",
    "rust/quote.cpp",
    "rust/token.cpp",
    "src/derives/args.cpp",
    "src/derives/into_app.cpp",
    "src/derives/parser.cpp",
    "src/derives/subcommand.cpp",
    "src/derives/value_enum.cpp",
    "src/item.cpp",
    "src/item_attrs.cpp",
];

fn is_hot(file: &Path) -> bool {
    HOT.iter().any(|hot| file.ends_with(hot))
}

/// The optimisation flag of a unit (all its files share one level).
pub fn opt_level(files: &[PathBuf]) -> &'static str {
    if files.first().is_some_and(|f| is_hot(f)) {
        "-O1"
    } else {
        "-Og"
    }
}

/// Groups of about equal compile time, each compiled as one translation unit: the hot files
/// and the others apart, the `jobs` split between them by their estimated cost.
pub fn unity_units(sources: &[PathBuf], jobs: usize) -> Vec<Vec<PathBuf>> {
    let (hot, cold): (Vec<PathBuf>, Vec<PathBuf>) =
        sources.iter().cloned().partition(|s| is_hot(s));
    // -O1 costs about a third more per byte of source than -Og.
    let hot_cost = total_size(&hot) * 4 / 3;
    let cold_cost = total_size(&cold);
    let jobs = jobs.max(2);
    let hot_jobs = if hot.is_empty() {
        0
    } else if cold.is_empty() {
        jobs
    } else {
        let share =
            (jobs as u64 * hot_cost + (hot_cost + cold_cost) / 2) / (hot_cost + cold_cost).max(1);
        (share as usize).clamp(1, jobs - 1)
    };
    let mut units = balance(&hot, hot_jobs);
    units.extend(balance(&cold, jobs - hot_jobs));
    units
}

fn total_size(files: &[PathBuf]) -> u64 {
    files.iter().map(|f| size(f)).sum()
}

fn size(file: &Path) -> u64 {
    fs::metadata(file).map(|m| m.len()).unwrap_or(0)
}

/// `n` groups of about equal size: the largest file first, each into the lightest group.
fn balance(sources: &[PathBuf], n: usize) -> Vec<Vec<PathBuf>> {
    if sources.is_empty() || n == 0 {
        return Vec::new();
    }
    let mut by_size: Vec<(u64, &PathBuf)> = sources.iter().map(|s| (size(s), s)).collect();
    by_size.sort_by(|a, b| b.0.cmp(&a.0).then(a.1.cmp(b.1)));
    let mut units: Vec<(u64, Vec<PathBuf>)> = vec![(0, Vec::new()); n.min(sources.len())];
    for (size, source) in by_size {
        let lightest = units.iter_mut().min_by_key(|u| u.0).unwrap();
        lightest.0 += size;
        lightest.1.push(source.clone());
    }
    units
        .into_iter()
        .map(|(_, mut files)| {
            files.sort();
            files
        })
        .filter(|f| !f.is_empty())
        .collect()
}
