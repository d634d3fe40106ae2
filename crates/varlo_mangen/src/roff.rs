//! Roff written piece by piece, for the sections a program adds to its page between the
//! ones [`Man`](crate::Man) renders: requests ([`Roff::control`]) and lines of text in
//! roman, bold and italic ([`Roff::text`]), escaped as the generated sections are.
//!
//! ```
//! use varlo_mangen::roff::{bold, italic, roman, Inline, Roff};
//!
//! let mut roff = Roff::default();
//! roff.control("SH", ["FILES"]);
//! roff.text([bold("~/.config/prog.toml"), Inline::LineBreak, roman("The settings.")]);
//! roff.text(vec![roman("Values like "), italic("-1"), roman(" are read as numbers.")]);
//! assert_eq!(
//!     roff.render(),
//!     ".SH \"FILES\"\n\\fB~/.config/prog.toml\\fR\n.br\nThe settings.\n\
//!      Values like \\fI\\-1\\fR are read as numbers.\n"
//! );
//! ```
use std::io::{self, Write};

use crate::escape::{argument, escape, fold, guard};

/// A piece of a text line: text in one of the three fonts, or a line break.
#[derive(Clone, Debug, PartialEq, Eq)]
pub enum Inline {
    /// Plain text.
    Roman(String),
    /// Italic text, for what stands for a value.
    Italic(String),
    /// Bold text, for what is typed as it is shown.
    Bold(String),
    /// The end of an output line; the text goes on at the start of the next.
    LineBreak,
}

impl<S: Into<String>> From<S> for Inline {
    fn from(text: S) -> Self {
        Inline::Roman(text.into())
    }
}

/// Plain text.
pub fn roman(text: impl Into<String>) -> Inline {
    Inline::Roman(text.into())
}

/// Bold text.
pub fn bold(text: impl Into<String>) -> Inline {
    Inline::Bold(text.into())
}

/// Italic text.
pub fn italic(text: impl Into<String>) -> Inline {
    Inline::Italic(text.into())
}

/// Roff source being written: requests and text lines, in order.
#[derive(Clone, Debug, Default, PartialEq, Eq)]
pub struct Roff {
    source: String,
}

impl Roff {
    /// Nothing written yet.
    pub fn new() -> Self {
        Roff::default()
    }

    /// Adds the request `.name` with `args`, each escaped and quoted: `control("SH",
    /// ["SEE ALSO"])` writes `.SH "SEE ALSO"`;
    /// `control("TP", [])` writes a request without arguments.
    pub fn control<'a>(
        &mut self,
        name: impl AsRef<str>,
        args: impl IntoIterator<Item = &'a str>,
    ) -> &mut Self {
        let mut line = format!(".{}", name.as_ref());
        for arg in args {
            line.push(' ');
            line.push_str(&argument(arg));
        }
        self.source.push_str(&fold(&line));
        self.source.push('\n');
        self
    }

    /// Adds text made of `inlines`, on as many input lines as its line feeds make; an empty
    /// line becomes a blank line of the page (`.sp`), and a line starting with `.` or `'`
    /// stays text.
    pub fn text(&mut self, inlines: impl Into<Vec<Inline>>) -> &mut Self {
        let mut text = String::new();
        for inline in inlines.into() {
            let (font, words) = match &inline {
                Inline::Roman(t) => ("", t),
                Inline::Italic(t) => ("\\fI", t),
                Inline::Bold(t) => ("\\fB", t),
                Inline::LineBreak => {
                    // A NUL, which escaped text never holds, marks the break's own line.
                    text.push_str("\n\0\n");
                    continue;
                }
            };
            text.push_str(font);
            let lines: Vec<String> = words.split('\n').map(escape).collect();
            text.push_str(&lines.join("\n"));
            if !font.is_empty() {
                text.push_str("\\fR");
            }
        }
        for line in text.split('\n') {
            let line = match line {
                "" => ".sp".to_owned(),
                "\0" => ".br".to_owned(),
                _ => fold(&guard(line)),
            };
            self.source.push_str(&line);
            self.source.push('\n');
        }
        self
    }

    /// The roff source written so far.
    pub fn render(&self) -> String {
        self.source.clone()
    }

    /// The roff source written so far (the same as [`Roff::render`]).
    pub fn to_roff(&self) -> String {
        self.render()
    }

    /// Writes the roff source to `out`.
    pub fn to_writer(&self, out: &mut dyn Write) -> io::Result<()> {
        out.write_all(self.source.as_bytes())
    }
}
