//! String similarity, to suggest the argument, subcommand or value the user probably meant.
use crate::Command;

/// A long name close to `name`, to suggest after a typo: an argument's (or one of its
/// aliases), or the long flag of a subcommand.
// Plain loops here and below: each chain of adapters collected is its own code.
pub(super) fn similar_long<'c>(cmd: &'c Command, name: &str) -> Option<&'c str> {
    let mut names: Vec<&'c str> = Vec::new();
    for a in &cmd.args {
        if a.hide {
            continue;
        }
        if let Some(l) = a.long.as_deref() {
            names.push(l);
        }
        for (n, _) in &a.aliases {
            names.push(n.as_str());
        }
    }
    for s in &cmd.subcommands {
        if let (false, Some(l)) = (s.hide, s.long_flag.as_deref()) {
            names.push(l);
        }
    }
    closest(names, name)
}

/// The names (and aliases) of visible subcommands close to `name`, to suggest after a
/// typo, the closest last.
pub(crate) fn similar_subcommands<'c>(cmd: &'c Command, name: &str) -> Vec<&'c str> {
    let mut names: Vec<&'c str> = Vec::new();
    for s in &cmd.subcommands {
        if s.hide {
            continue;
        }
        names.push(s.name.as_str());
        for (n, _) in &s.aliases {
            names.push(n.as_str());
        }
    }
    similar(names, name)
}

/// The candidates close enough to `name` to be a typo of it, the closest last (of equally
/// close ones, the later).
fn similar<'c>(candidates: Vec<&'c str>, name: &str) -> Vec<&'c str> {
    let mut scored: Vec<(f64, &'c str)> = Vec::new();
    for c in candidates {
        let score = jaro(name, c);
        // Close enough that `bar` suggests `baz`.
        if score > 0.7 {
            scored.push((score, c));
        }
    }
    crate::sort::sort_by(&mut scored, |a, b| a.0.total_cmp(&b.0));
    let mut names = Vec::with_capacity(scored.len());
    for (_, c) in scored {
        names.push(c);
    }
    names
}

/// The candidate closest to `name`, if close enough to be a typo of it: what `similar` puts
/// last (of equally close ones, the later), without sorting them all.
pub(crate) fn closest<'c>(candidates: Vec<&'c str>, name: &str) -> Option<&'c str> {
    let mut best: Option<(f64, &'c str)> = None;
    for c in candidates {
        let score = jaro(name, c);
        if score > 0.7 && best.is_none_or(|(top, _)| score >= top) {
            best = Some((score, c));
        }
    }
    best.map(|(_, c)| c)
}

/// The Jaro similarity of two texts: 1 for equal ones, 0 for ones without a character in
/// common near the same place.
fn jaro(a: &str, b: &str) -> f64 {
    // Each character with whether it was matched.
    let marked = |s: &str| {
        let mut chars = Vec::with_capacity(s.len());
        for c in s.chars() {
            chars.push((c, false));
        }
        chars
    };
    let (mut a, mut b) = (marked(a), marked(b));
    if a.is_empty() && b.is_empty() {
        return 1.0;
    }
    if a.is_empty() || b.is_empty() {
        return 0.0;
    }
    let range = (a.len().max(b.len()) / 2).saturating_sub(1);
    let mut matches = 0usize;
    for (i, (ca, found)) in a.iter_mut().enumerate() {
        let high = b.len().min(i + range + 1);
        for (cb, taken) in &mut b[i.saturating_sub(range).min(high)..high] {
            if !*taken && ca == cb {
                *found = true;
                *taken = true;
                matches += 1;
                break;
            }
        }
    }
    if matches == 0 {
        return 0.0;
    }
    // Matched characters out of order, counted in pairs: the k-th matched of `a` against
    // the k-th matched of `b`.
    let mut out_of_order = 0;
    let mut in_b = b.iter().filter(|(_, m)| *m);
    for (ca, _) in a.iter().filter(|(_, m)| *m) {
        if in_b.next().is_some_and(|(cb, _)| cb != ca) {
            out_of_order += 1;
        }
    }
    let transpositions = out_of_order / 2;
    let m = matches as f64;
    (m / a.len() as f64 + m / b.len() as f64 + (matches - transpositions) as f64 / m) / 3.0
}

/// The subcommands whose name or one of whose aliases begins with `prefix`, each once.
pub(super) fn subcommand_prefixes<'c>(cmd: &'c Command, prefix: &str) -> Vec<&'c Command> {
    let mut found = Vec::new();
    for s in &cmd.subcommands {
        if s.name.starts_with(prefix) || s.aliases.iter().any(|(a, _)| a.starts_with(prefix)) {
            found.push(s);
        }
    }
    found
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn jaro_scores_and_what_is_close_enough() {
        let scores = [
            ("", "", 1.0),
            ("a", "", 0.0),
            ("same", "same", 1.0),
            ("martha", "marhta", 0.944),
            ("nope", "mode", 0.667),
            ("abc", "xyz", 0.0),
        ];
        for (a, b, want) in scores {
            assert!(
                (jaro(a, b) - want).abs() < 0.001,
                "{} {}: {}",
                a,
                b,
                jaro(a, b)
            );
        }
        let cases: &[(&[&str], &str, &[&str])] = &[
            (
                &["verbose", "verify", "color"],
                "ver",
                &["verbose", "verify"],
            ),
            (&["verbose", "verify", "color"], "verbos", &["verbose"]),
            (&["bar", "baz"], "bar", &["baz", "bar"]),
            (&["mode"], "nope", &[]),
            (&["commit", "clone", "ci"], "comit", &["commit"]),
        ];
        for (candidates, name, want) in cases {
            assert_eq!(similar(candidates.to_vec(), name), *want, "{}", name);
            assert_eq!(
                closest(candidates.to_vec(), name),
                want.last().copied(),
                "{}",
                name
            );
        }
    }
}
