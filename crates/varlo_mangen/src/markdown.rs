//! The reference of a command and all its subcommands as one Markdown document.
use std::io::{self, Write};

use varlo::Command;

use crate::content::{self, Form, Notes};

/// The deepest heading Markdown has.
const DEEPEST: usize = 6;

/// A line break inside a paragraph: two spaces before the line feed.
const BREAK: &str = "  \n";

/// A line break inside a paragraph of a list item, the next line indented under the item.
const BREAK_IN_ITEM: &str = "  \n  ";

/// The reference of a command as one Markdown document, for a project's website: what the
/// man pages say, with a section per subcommand, headed one level deeper than its parent.
///
/// ```
/// use varlo::{Arg, Command};
/// use varlo_mangen::Markdown;
///
/// let cmd = Command::new("greet")
///     .about("Greet someone")
///     .arg(Arg::new("name").long("name").help("Who to greet"))
///     .subcommand(Command::new("wave").about("Wave instead"));
/// let mut doc = Vec::new();
/// Markdown::new(cmd).render(&mut doc).unwrap();
/// let doc = String::from_utf8(doc).unwrap();
/// assert!(doc.starts_with("# greet\n\nGreet someone\n"));
/// assert!(doc.contains("- `--name <name>`: Who to greet\n"));
/// assert!(doc.contains("\n## greet wave\n"));
/// ```
#[derive(Debug, Clone)]
pub struct Markdown {
    cmd: Command,
}

impl Markdown {
    /// The document of `cmd` (or of a copy of it, given a reference), built first as
    /// [`Man::new`](crate::Man::new) builds it.
    pub fn new(cmd: impl Into<Command>) -> Self {
        let mut cmd = cmd.into();
        cmd.build();
        Markdown { cmd }
    }

    /// Writes the document: the command, then each subcommand shown in help at every depth
    /// (the generated `help` subcommand aside).
    pub fn render(&self, out: &mut dyn Write) -> io::Result<()> {
        let mut text = String::new();
        command(&mut text, &self.cmd, 1, true);
        out.write_all(text.trim_end().as_bytes())?;
        out.write_all(b"\n")
    }
}

fn command(out: &mut String, cmd: &Command, depth: usize, root: bool) {
    out.push_str(&"#".repeat(depth.min(DEEPEST)));
    out.push(' ');
    out.push_str(&escape(content::bin_name(cmd)));
    out.push_str("\n\n");
    if let Some(text) = content::description(cmd) {
        paragraphs(out, &text);
    }
    let usage = match content::usage_override(cmd) {
        Some(usage) => usage.trim_end().to_owned(),
        None => {
            let synopsis: Vec<String> = content::synopsis(cmd)
                .iter()
                .map(|f| content::plain(f))
                .collect();
            synopsis.join(" ")
        }
    };
    // A fence longer than any run of backticks in the block.
    let fence = "`".repeat(longest_run(&usage, '`').max(2) + 1);
    out.push_str(&format!("{fence}text\n{usage}\n{fence}\n\n"));

    let mut args = content::options(cmd);
    args.extend(content::positionals(cmd));
    if !args.is_empty() {
        out.push_str("**Options:**\n\n");
        let mut headings: Vec<&str> = Vec::new();
        for arg in &args {
            match arg.get_help_heading() {
                None => entry(out, cmd, arg),
                Some(h) if !headings.contains(&h) => headings.push(h),
                Some(_) => {}
            }
        }
        out.push('\n');
        for heading in headings {
            out.push_str(&format!("**{}:**\n\n", escape(heading)));
            for arg in args
                .iter()
                .filter(|a| a.get_help_heading() == Some(heading))
            {
                entry(out, cmd, arg);
            }
            out.push('\n');
        }
    }

    let subs = content::subcommands(cmd);
    if !subs.is_empty() {
        out.push_str("**Subcommands:**\n\n");
        for sub in subs {
            out.push_str("- ");
            out.push_str(&code_form(&content::subcommand_form(sub)));
            if let Some(summary) = content::summary(sub) {
                out.push_str(": ");
                out.push_str(&escape(&summary));
            }
            out.push('\n');
        }
        out.push('\n');
    }
    if let Some(text) = content::extra(cmd) {
        paragraphs(out, &text);
    }
    if root {
        if let Some(version) = content::version(cmd) {
            out.push_str("**Version:** ");
            out.push_str(&escape(version.trim()));
            out.push_str("\n\n");
        }
        if let Some(authors) = content::authors(cmd) {
            out.push_str("**Authors:** ");
            let lines: Vec<String> = authors
                .lines()
                .map(str::trim)
                .filter(|l| !l.is_empty())
                .map(escape)
                .collect();
            out.push_str(&lines.join(", "));
            out.push_str("\n\n");
        }
    }
    for sub in content::documented_subcommands(cmd) {
        command(out, sub, depth + 1, false);
    }
}

/// One argument as a list item: its form, its help, then its notes and possible values as
/// paragraphs of the item.
fn entry(out: &mut String, cmd: &Command, arg: &varlo::Arg) {
    out.push_str("- ");
    out.push_str(&code_form(&content::entry_form(arg)));
    let mut blocks: Vec<String> = Vec::new();
    if let Some(help) = content::arg_help(arg) {
        for lines in content::paragraphs(&help) {
            blocks.push(
                lines
                    .iter()
                    .map(|l| line(l))
                    .collect::<Vec<_>>()
                    .join("\n  "),
            );
        }
    }
    let notes = Notes::of(cmd, arg);
    let mut brief: Vec<String> = Vec::new();
    if let Some(default) = &notes.default {
        brief.push(format!("Default: {}", code(default)));
    }
    if let Some(env) = &notes.env {
        brief.push(format!("Environment variable: {}", code(env)));
    }
    if !notes.possible.is_empty() && !notes.described() {
        let names: Vec<String> = notes.possible.iter().map(|p| code(p.get_name())).collect();
        brief.push(format!("Possible values: {}", names.join(", ")));
    }
    if !brief.is_empty() {
        blocks.push(brief.join(BREAK_IN_ITEM));
    }
    if notes.described() {
        let mut list = String::from("Possible values:\n");
        for value in &notes.possible {
            list.push_str("  - ");
            list.push_str(&code(value.get_name()));
            if let Some(help) = content::value_help(value) {
                list.push_str(": ");
                list.push_str(&escape(&help));
            }
            list.push('\n');
        }
        blocks.push(list.trim_end().to_owned());
    }
    for (n, block) in blocks.iter().enumerate() {
        out.push_str(if n == 0 { ": " } else { "\n\n  " });
        out.push_str(block);
    }
    out.push('\n');
    if blocks.len() > 1 {
        // A blank line after an item of several paragraphs keeps the next item apart.
        out.push('\n');
    }
}

/// A form as code: `-C <DIR>`.
fn code_form(form: &Form) -> String {
    code(&content::plain(form))
}

/// The longest run of `c` in `text`.
fn longest_run(text: &str, c: char) -> usize {
    let (mut longest, mut run) = (0, 0);
    for d in text.chars() {
        run = if d == c { run + 1 } else { 0 };
        longest = longest.max(run);
    }
    longest
}

/// Text as an inline code span, fenced by more backticks than it holds in a row.
fn code(text: &str) -> String {
    let longest = longest_run(text, '`');
    let fence = "`".repeat(longest + 1);
    if longest > 0 || text.starts_with(' ') || text.ends_with(' ') {
        format!("{fence} {text} {fence}")
    } else {
        format!("{fence}{text}{fence}")
    }
}

/// Paragraphs of text, each line escaped and kept a line, a blank line after each.
fn paragraphs(out: &mut String, text: &str) {
    for lines in content::paragraphs(text) {
        let lines: Vec<String> = lines.iter().map(|l| line(l)).collect();
        out.push_str(&lines.join(BREAK));
        out.push_str("\n\n");
    }
}

/// A line of text: escaped, its indentation dropped (four spaces would make it code), and a
/// start that Markdown would read as a heading, quote, list or rule made text.
fn line(text: &str) -> String {
    let text = text.trim_start();
    let mut out = escape(text);
    let first = text.chars().next();
    match first {
        Some('#' | '+' | '-' | '=') => out.insert(0, '\\'),
        Some(c) if c.is_ascii_digit() => {
            // `1.` or `1)` would start a numbered list.
            let digits = text.chars().take_while(char::is_ascii_digit).count();
            if matches!(text[digits..].chars().next(), Some('.' | ')')) {
                out.insert(digits, '\\');
            }
        }
        _ => {}
    }
    out
}

/// Text with the characters Markdown gives a meaning escaped: emphasis, code, links, HTML,
/// tables; `_` only where it could open or close emphasis, `&` only where it could start an
/// entity.
fn escape(text: &str) -> String {
    let chars: Vec<char> = text.chars().collect();
    let mut out = String::with_capacity(text.len());
    for (i, &c) in chars.iter().enumerate() {
        let before = i.checked_sub(1).map(|j| chars[j]);
        let after = chars.get(i + 1).copied();
        let needed = match c {
            '\\' | '`' | '*' | '[' | ']' | '<' | '>' | '|' | '~' => true,
            '_' => {
                !(before.is_some_and(char::is_alphanumeric)
                    && after.is_some_and(char::is_alphanumeric))
            }
            '&' => after.is_some_and(|a| a.is_ascii_alphanumeric() || a == '#'),
            '!' => after == Some('['),
            _ => false,
        };
        if needed {
            out.push('\\');
        }
        if c.is_control() && c != '\t' {
            continue;
        }
        out.push(c);
    }
    out
}

#[cfg(test)]
mod tests {
    use super::{code, escape, line};

    #[test]
    fn specials_are_escaped_where_they_mean_something() {
        let cases = [
            ("plain words", "plain words"),
            ("<DIR> *x* [a](b)", r"\<DIR\> \*x\* \[a\](b)"),
            ("max_count _em_", r"max_count \_em\_"),
            ("a | b `c` \\ ~d~", r"a \| b \`c\` \\ \~d\~"),
            ("&amp; & x", r"\&amp; & x"),
            ("é ü 日本", "é ü 日本"),
        ];
        for (text, want) in cases {
            assert_eq!(escape(text), want, "{text:?}");
        }
    }

    #[test]
    fn line_starts_are_kept_from_making_blocks() {
        let cases = [
            ("# not a heading", r"\# not a heading"),
            ("- not a list", r"\- not a list"),
            ("    not code", "not code"),
            ("1. not a list", r"1\. not a list"),
            ("12) not a list", r"12\) not a list"),
            ("2024 was a year", "2024 was a year"),
            ("> not a quote", r"\> not a quote"),
        ];
        for (text, want) in cases {
            assert_eq!(line(text), want, "{text:?}");
        }
    }

    #[test]
    fn code_spans_outfence_their_backticks() {
        assert_eq!(code("--name"), "`--name`");
        assert_eq!(code("a`b"), "`` a`b ``");
        assert_eq!(code("``"), "``` `` ```");
    }
}
