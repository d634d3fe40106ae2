//! The man page of one command, section by section, in roff with the man macros.
use std::io::{self, Write};
use std::path::{Path, PathBuf};

use varlo::Command;

use crate::content::{self, Form, Notes, Piece};
use crate::escape::{argument, bold, escape, fold, guard, italic, text_line};

/// The man page of a command.
///
/// The command is built first (as parsing would), so that its global arguments, its `help`
/// subcommand and its help and version flags are on the page as the program has them.
///
/// ```
/// use varlo::{Arg, Command};
/// use varlo_mangen::Man;
///
/// let cmd = Command::new("greet")
///     .version("1.0.0")
///     .about("Greet someone")
///     .arg(Arg::new("name").long("name").help("Who to greet"));
/// let mut page = Vec::new();
/// Man::new(cmd).date("2024-05-01").render(&mut page).unwrap();
/// let page = String::from_utf8(page).unwrap();
/// assert!(page.contains(".TH \"GREET\" \"1\" \"2024-05-01\" \"greet 1.0.0\""));
/// assert!(page.contains("greet \\- Greet someone"));
/// assert!(page.contains("\\fB\\-\\-name\\fR <\\fIname\\fR>"));
/// ```
#[derive(Debug, Clone)]
pub struct Man {
    cmd: Command,
    title: Option<String>,
    section: String,
    date: Option<String>,
    source: Option<String>,
    manual: Option<String>,
}

impl Man {
    /// The page of `cmd` (or of a copy of it, given a reference), in section 1, titled by
    /// the command's name.
    pub fn new(cmd: impl Into<Command>) -> Self {
        let mut cmd = cmd.into();
        cmd.build();
        Man {
            cmd,
            title: None,
            section: "1".to_owned(),
            date: None,
            source: None,
            manual: None,
        }
    }

    /// Sets the title in the page's header; by default the page's name in capitals
    /// (`PROG-REMOTE` for the subcommand `remote` of `prog`).
    pub fn title(mut self, title: impl Into<String>) -> Self {
        self.title = Some(title.into());
        self
    }

    /// Sets the manual section: "1" (the default) for user commands, "8" for
    /// administration, and so on.
    pub fn section(mut self, section: impl Into<String>) -> Self {
        self.section = section.into();
        self
    }

    /// Sets the date in the page's footer, like `2024-05-01`.
    ///
    /// By default it is the day of `SOURCE_DATE_EPOCH` when that is set (as reproducible
    /// builds set it), else today (in UTC).
    pub fn date(mut self, date: impl Into<String>) -> Self {
        self.date = Some(date.into());
        self
    }

    /// Sets where the command comes from, shown in the footer; by default the program's
    /// name and version (`prog 1.2.0`).
    pub fn source(mut self, source: impl Into<String>) -> Self {
        self.source = Some(source.into());
        self
    }

    /// Sets the manual's name, shown in the header, like "User Commands"; none by default.
    pub fn manual(mut self, manual: impl Into<String>) -> Self {
        self.manual = Some(manual.into());
        self
    }

    /// The name of the page's file: `prog.1`, `prog-remote.1` for a subcommand.
    pub fn file_name(&self) -> String {
        format!("{}.{}", content::page_name(&self.cmd), self.section)
    }

    /// The name of the page's file, as [`Man::file_name`] gives it; the getter's name the
    /// runtime's getters share.
    pub fn get_filename(&self) -> String {
        self.file_name()
    }

    /// Writes the whole page: the title, then each section that has something to say.
    pub fn render(&self, out: &mut dyn Write) -> io::Result<()> {
        self.render_title(out)?;
        self.render_name_section(out)?;
        self.render_synopsis_section(out)?;
        self.render_description_section(out)?;
        self.render_options_section(out)?;
        self.render_subcommands_section(out)?;
        self.render_extra_section(out)?;
        self.render_version_section(out)?;
        self.render_authors_section(out)
    }

    /// Writes the page's header: the `.TH` line with the title, section, date, source and
    /// manual, after a line that tells formatters the page is UTF-8, and the settings of
    /// the page (aligned left, no hyphenation).
    pub fn render_title(&self, out: &mut dyn Write) -> io::Result<()> {
        let title = match &self.title {
            Some(t) => t.clone(),
            None => content::page_name(&self.cmd).to_uppercase(),
        };
        let date = match &self.date {
            Some(d) => d.clone(),
            None => crate::date::default_date(),
        };
        let source = match &self.source {
            Some(s) => s.clone(),
            None => content::source(&self.cmd),
        };
        let mut line = format!(
            ".TH {} {} {} {}",
            argument(&title),
            argument(&self.section),
            argument(&date),
            argument(&source)
        );
        if let Some(manual) = &self.manual {
            line.push(' ');
            line.push_str(&argument(manual));
        }
        writeln!(out, ".\\\" -*- coding: UTF-8 -*-")?;
        writeln!(out, "{}", fold(&line))?;
        // Ragged right and no hyphens: a line of one long word (a URL, an option's name)
        // cannot be justified, and a hyphen put inside an option's name would be copied
        // with it.
        writeln!(out, ".ad l")?;
        writeln!(out, ".nh")
    }

    /// Writes NAME: the page's name and the command's one-line description.
    pub fn render_name_section(&self, out: &mut dyn Write) -> io::Result<()> {
        writeln!(out, ".SH NAME")?;
        let name = escape(content::page_name(&self.cmd));
        match content::summary(&self.cmd) {
            Some(summary) => writeln!(
                out,
                "{}",
                fold(&guard(&format!("{} \\- {}", name, escape(&summary))))
            ),
            None => writeln!(out, "{}", fold(&guard(&name))),
        }
    }

    /// Writes SYNOPSIS: the command's name with each of its options, its positionals and
    /// its subcommand, as they are typed; or the usage the command gives in place of the
    /// generated one, line by line.
    pub fn render_synopsis_section(&self, out: &mut dyn Write) -> io::Result<()> {
        writeln!(out, ".SH SYNOPSIS")?;
        if let Some(usage) = content::usage_override(&self.cmd) {
            return lines(out, &usage);
        }
        // `.SY` sets the name in bold and hangs the lines that follow under it.
        let name = escape(content::bin_name(&self.cmd));
        writeln!(out, "{}", fold(&format!(".SY \"{}\"", name)))?;
        for item in content::synopsis(&self.cmd).iter().skip(1) {
            let mut line = form(item, true);
            // Kept from reading as the end of a sentence, which gets two spaces after it.
            if line.ends_with('.') {
                line.push_str("\\&");
            }
            writeln!(out, "{}", line)?;
        }
        writeln!(out, ".YS")
    }

    /// Writes DESCRIPTION: the long description, else the short one; nothing without
    /// either.
    pub fn render_description_section(&self, out: &mut dyn Write) -> io::Result<()> {
        let Some(text) = content::description(&self.cmd) else {
            return Ok(());
        };
        writeln!(out, ".SH DESCRIPTION")?;
        paragraphs(out, &text, ".PP")
    }

    /// Writes OPTIONS: every argument shown in help, options first, each with its names,
    /// its values, its help, default, environment variable and possible values; arguments
    /// under a help heading of their own in a subsection of that name.
    pub fn render_options_section(&self, out: &mut dyn Write) -> io::Result<()> {
        let cmd = &self.cmd;
        let mut args = content::options(cmd);
        args.extend(content::positionals(cmd));
        if args.is_empty() {
            return Ok(());
        }
        writeln!(out, ".SH OPTIONS")?;
        let mut headings: Vec<&str> = Vec::new();
        for arg in &args {
            match arg.get_help_heading() {
                None => self.render_arg(out, arg)?,
                Some(h) if !headings.contains(&h) => headings.push(h),
                Some(_) => {}
            }
        }
        for heading in headings {
            writeln!(out, ".SS {}", argument(heading))?;
            for arg in args
                .iter()
                .filter(|a| a.get_help_heading() == Some(heading))
            {
                self.render_arg(out, arg)?;
            }
        }
        Ok(())
    }

    fn render_arg(&self, out: &mut dyn Write, arg: &varlo::Arg) -> io::Result<()> {
        writeln!(out, ".TP")?;
        writeln!(out, "{}", form(&content::entry_form(arg), false))?;
        let mut first = true;
        let mut paragraph_break = |out: &mut dyn Write| -> io::Result<()> {
            if !std::mem::take(&mut first) {
                writeln!(out, ".IP")?;
            }
            Ok(())
        };
        if let Some(help) = content::arg_help(arg) {
            for lines in content::paragraphs(&help) {
                paragraph_break(out)?;
                paragraph(out, &lines)?;
            }
        }
        let notes = Notes::of(&self.cmd, arg);
        let mut brief: Vec<String> = Vec::new();
        if let Some(default) = &notes.default {
            brief.push(format!("[default: {}]", default));
        }
        if let Some(env) = &notes.env {
            brief.push(format!("[env: {}]", env));
        }
        if !notes.possible.is_empty() && !notes.described() {
            brief.push(format!("[possible values: {}]", notes.possible_names()));
        }
        if !brief.is_empty() {
            paragraph_break(out)?;
            for (n, note) in brief.iter().enumerate() {
                if n > 0 {
                    writeln!(out, ".br")?;
                }
                writeln!(out, "{}", text_line(note))?;
            }
        }
        if notes.described() {
            paragraph_break(out)?;
            writeln!(out, "Possible values:")?;
            writeln!(out, ".RS")?;
            for value in &notes.possible {
                writeln!(out, ".IP \\(bu 2")?;
                match content::value_help(value) {
                    Some(help) => {
                        let line = format!("{}: {}", bold(value.get_name()), escape(&help));
                        writeln!(out, "{}", fold(&line))?
                    }
                    None => writeln!(out, "{}", fold(&bold(value.get_name())))?,
                }
            }
            writeln!(out, ".RE")?;
        }
        Ok(())
    }

    /// Writes SUBCOMMANDS: each subcommand shown in help, with its aliases and its
    /// description.
    pub fn render_subcommands_section(&self, out: &mut dyn Write) -> io::Result<()> {
        let subs = content::subcommands(&self.cmd);
        if subs.is_empty() {
            return Ok(());
        }
        writeln!(out, ".SH SUBCOMMANDS")?;
        for sub in subs {
            writeln!(out, ".TP")?;
            writeln!(out, "{}", form(&content::subcommand_form(sub), false))?;
            if let Some(about) = sub.get_about().or(sub.get_long_about()) {
                paragraphs(out, &about.to_string(), ".IP")?;
            }
        }
        Ok(())
    }

    /// Writes EXTRA: the text shown after the long help, else after the help.
    pub fn render_extra_section(&self, out: &mut dyn Write) -> io::Result<()> {
        let Some(text) = content::extra(&self.cmd) else {
            return Ok(());
        };
        writeln!(out, ".SH EXTRA")?;
        paragraphs(out, &text, ".PP")
    }

    /// Writes VERSION: the long version, else the version.
    pub fn render_version_section(&self, out: &mut dyn Write) -> io::Result<()> {
        let Some(version) = content::version(&self.cmd) else {
            return Ok(());
        };
        writeln!(out, ".SH VERSION")?;
        lines(out, version)
    }

    /// Writes AUTHORS: the command's authors as they were given, line by line.
    pub fn render_authors_section(&self, out: &mut dyn Write) -> io::Result<()> {
        let Some(authors) = content::authors(&self.cmd) else {
            return Ok(());
        };
        writeln!(out, ".SH AUTHORS")?;
        lines(out, authors)
    }

    /// Writes this page and one for each subcommand shown in help, at every depth, into
    /// `out_dir`; returns the files written.
    ///
    /// Every page gets this page's section, date, source and manual; each is titled by
    /// its own name. The generated `help` subcommand gets no page.
    pub fn generate_to(&self, out_dir: impl AsRef<Path>) -> io::Result<Vec<PathBuf>> {
        // Fixed once, so that every page has the program's source and the same date.
        let source = self.source.clone();
        let mut root = self.clone();
        root.source = Some(source.unwrap_or_else(|| content::source(&self.cmd)));
        root.date = Some(self.date.clone().unwrap_or_else(crate::date::default_date));
        let mut written = Vec::new();
        root.generate_page(out_dir.as_ref(), &mut written)?;
        Ok(written)
    }

    fn generate_page(&self, out_dir: &Path, written: &mut Vec<PathBuf>) -> io::Result<()> {
        let path = out_dir.join(self.file_name());
        let mut page = Vec::new();
        self.render(&mut page)?;
        std::fs::write(&path, page)?;
        written.push(path);
        for sub in content::documented_subcommands(&self.cmd) {
            let man = Man {
                cmd: sub.clone(),
                title: None,
                section: self.section.clone(),
                date: self.date.clone(),
                source: self.source.clone(),
                manual: self.manual.clone(),
            };
            man.generate_page(out_dir, written)?;
        }
        Ok(())
    }
}

/// A form in roff: literals bold, values italic; `keep` joins its pieces with spaces no line
/// break may fall on.
fn form(form: &Form, keep: bool) -> String {
    let mut out = String::new();
    for piece in form {
        match piece {
            Piece::Literal(s) => out.push_str(&bold(s)),
            Piece::Value(s) => out.push_str(&italic(s)),
            Piece::Text(s) if keep => out.push_str(&escape(s).replace(' ', "\\ ")),
            Piece::Text(s) => out.push_str(&escape(s)),
        }
    }
    fold(&guard(&out))
}

/// Paragraphs of text, the first right where the output is, the others after `separator`
/// (`.PP` at a section's margin, `.IP` inside an entry).
fn paragraphs(out: &mut dyn Write, text: &str, separator: &str) -> io::Result<()> {
    for (n, lines) in content::paragraphs(text).into_iter().enumerate() {
        if n > 0 {
            writeln!(out, "{}", separator)?;
        }
        paragraph(out, &lines)?;
    }
    Ok(())
}

/// The lines of one paragraph, each on a line of its own as the help shows it.
fn paragraph(out: &mut dyn Write, lines: &[&str]) -> io::Result<()> {
    for (n, line) in lines.iter().enumerate() {
        // An indented line breaks by itself.
        if n > 0 && !line.starts_with(char::is_whitespace) {
            writeln!(out, ".br")?;
        }
        writeln!(out, "{}", text_line(line))?;
    }
    Ok(())
}

/// Text whose lines stay lines.
fn lines(out: &mut dyn Write, text: &str) -> io::Result<()> {
    let lines: Vec<&str> = text
        .lines()
        .map(str::trim)
        .filter(|l| !l.is_empty())
        .collect();
    for (n, line) in lines.iter().enumerate() {
        // An indented line breaks by itself.
        if n > 0 && !line.starts_with(char::is_whitespace) {
            writeln!(out, ".br")?;
        }
        writeln!(out, "{}", text_line(line))?;
    }
    Ok(())
}
