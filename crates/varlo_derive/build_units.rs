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
    // The syntax parser's entry (derive_input.cpp) is at -Og with the rest of the parser, which
    // instantiates the syntax tree's members there anyway: at -O1 it cost the -O1 unit 1.53G
    // instructions, at -Og the -Og unit 0.60G, and the derive 0.7% more.
    "rust/token.cpp",
    // The Parser and CommandFactory glue (parser.cpp, into_app.cpp) runs once per derive: at
    // -Og it costs the derive nearly nothing and balances the two units at -j 2.
    "src/derives/args.cpp",
    "src/derives/subcommand.cpp",
    "src/derives/value_enum.cpp",
    "src/item.cpp",
    "src/item_attrs.cpp",
    // Their Item and Method code is compiled here for item.cpp anyway: the -O1 unit grows by
    // less than the -Og unit shrinks (cc1plus instructions: -O1 +1.17G, -Og -0.60G).
    "src/item_defaults.cpp",
    "src/item_kinds.cpp",
    "src/item_names.cpp",
];

fn is_hot(file: &Path) -> bool {
    for hot in HOT {
        if file.ends_with(hot) {
            return true;
        }
    }
    false
}

/// The optimisation flag of a unit (all its files share one level).
pub fn opt_level(files: &[PathBuf]) -> &'static str {
    match files.first() {
        Some(first) if is_hot(first) => "-O1",
        _ => "-Og",
    }
}

/// A source file and its size, the estimate of its compile time.
struct Source {
    path: PathBuf,
    size: u64,
}

/// Groups of about equal compile time, each compiled as one translation unit: the hot files
/// and the others apart, the `jobs` split between them by their estimated cost.
pub fn unity_units(sources: &[PathBuf], jobs: usize) -> Vec<Vec<PathBuf>> {
    let mut hot = Vec::new();
    let mut cold = Vec::new();
    let (mut hot_cost, mut cold_cost) = (0, 0);
    for path in sources {
        let size = match fs::metadata(path) {
            Ok(meta) => meta.len(),
            Err(_) => 0,
        };
        let source = Source {
            path: path.clone(),
            size,
        };
        if is_hot(path) {
            hot_cost += size;
            hot.push(source);
        } else {
            cold_cost += size;
            cold.push(source);
        }
    }
    // -O1 costs about a third more per byte of source than -Og.
    hot_cost = hot_cost * 4 / 3;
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
    let mut units = balance(hot, hot_jobs);
    units.append(&mut balance(cold, jobs - hot_jobs));
    units
}

/// Up to `n` groups of about equal size: the largest file first, each into the lightest group.
fn balance(mut sources: Vec<Source>, n: usize) -> Vec<Vec<PathBuf>> {
    // Largest first, ties by name; the lists are a few dozen files long.
    for i in 1..sources.len() {
        let mut j = i;
        while j > 0 && bigger(&sources[j], &sources[j - 1]) {
            sources.swap(j, j - 1);
            j -= 1;
        }
    }
    let n = n.min(sources.len());
    let mut units: Vec<Vec<PathBuf>> = Vec::new();
    let mut sizes: Vec<u64> = Vec::new();
    for _ in 0..n {
        units.push(Vec::new());
        sizes.push(0);
    }
    for source in sources {
        let mut lightest = 0;
        for k in 1..n {
            if sizes[k] < sizes[lightest] {
                lightest = k;
            }
        }
        sizes[lightest] += source.size;
        units[lightest].push(source.path);
    }
    // Empty when files have no size to go by.
    units.retain(|unit| !unit.is_empty());
    for unit in &mut units {
        sort_paths(unit);
    }
    units
}

fn bigger(a: &Source, b: &Source) -> bool {
    a.size > b.size || (a.size == b.size && a.path < b.path)
}

/// Sorts a short list of paths (insertion sort: it keeps the script small).
pub fn sort_paths(paths: &mut [PathBuf]) {
    for i in 1..paths.len() {
        let mut j = i;
        while j > 0 && paths[j] < paths[j - 1] {
            paths.swap(j, j - 1);
            j -= 1;
        }
    }
}
