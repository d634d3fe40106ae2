//! The word-reading `case` of one state, as the bash and zsh scripts both write it: the two
//! shells read `case` patterns alike, and differ only in how names are quoted and how the
//! positionals' words are counted.
use std::fmt::Write;

use super::machine::State;

/// Writes `case $word in ... esac ;;` for `state`: `--` ends the options, each long name
/// (alone or with `=value`) marks its option seen and skips its value words, a subcommand's
/// long flag moves the walk, a cluster of shorts goes to `{f}__shorts` with the state's
/// table, a subcommand's name moves the walk before any positional, and any other word is a
/// positional's (`fill`).
pub(super) fn word_case(
    s: &mut String,
    f: &str,
    state: &State,
    quote: fn(&str) -> String,
    fill: &str,
) {
    s.push_str("            case $word in\n                --) dashes=1 ;;\n");
    for (i, noted) in state.opts.iter().enumerate() {
        if noted.longs.is_empty() {
            continue;
        }
        let longs: Vec<String> = noted.longs.iter().map(|l| quote(l)).collect();
        let inline: Vec<String> = longs.iter().map(|l| format!("{l}=*")).collect();
        let value = match state.valued.iter().find(|v| v.index == i) {
            Some(v) => format!(" skip={}; opt={};", v.opt.value_words(), quote(&v.noted)),
            None => String::new(),
        };
        let _ = writeln!(
            s,
            "                {}) seen+=' {i} ';{value} ;;\n                {}) seen+=' {i} ' ;;",
            longs.join("|"),
            inline.join("|"),
        );
    }
    for m in &state.flag_moves {
        let longs: Vec<String> = m.longs.iter().map(|l| quote(l)).collect();
        let _ = writeln!(
            s,
            "                {}) state={} pos=0 used=0 seen= ;;",
            longs.join("|"),
            m.to
        );
    }
    s.push_str("                --*) ;;\n");
    let _ = writeln!(
        s,
        "                -?*) {f}__shorts \"${{word#-}}\"{} ;;",
        shorts_table(state, quote)
    );
    for (names, to) in &state.moves {
        let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
        let _ = writeln!(
            s,
            "                {}) if (( pos + used == 0 )); then state={to} seen=; else {fill}; fi ;;",
            names.join("|")
        );
    }
    let _ = writeln!(s, "                *) {fill} ;;\n            esac ;;");
}

/// The state's short names as the scripts' `__shorts` reads them: character, kind, number,
/// for each.
pub(super) fn shorts_table(state: &State, quote: fn(&str) -> String) -> String {
    let mut table = String::new();
    for (c, kind, to) in &state.shorts {
        let _ = write!(table, " {} {} {to}", quote(&c.to_string()), kind.letter());
    }
    table
}
