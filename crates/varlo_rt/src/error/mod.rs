//! The error of a parse: its kind, the context it was found in, and how it is shown and
//! ends the process. The message is composed from the kind and the context only when the
//! error is shown, so an error built by a program's own value parser reads like a built-in one.
use std::fmt;
use std::marker::PhantomData;

use crate::builder::{DropOnce, StyledStr, Styles};
use crate::{ArgAction, ColorChoice, Command};

mod builtin;
mod context;
mod format;
mod kind;

pub use context::{ContextKind, ContextValue};
pub use format::{DefaultFormatter, ErrorFormatter, KindFormatter, RichFormatter};
pub use kind::ErrorKind;

/// The result of a fallible call of the runtime.
pub type Result<T, E = Error> = std::result::Result<T, E>;

/// A failed parse, or a help or version display that ends it.
///
/// `F` decides how the message is composed; the default composes it from the kind and the
/// context. Boxed so that `Result<T, Error>` stays one pointer wide on the happy path.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::error::{ContextKind, ContextValue, ErrorKind};
/// let cmd = varlo::Command::new("prog").arg(varlo::Arg::new("port").long("port"));
/// let mut err = varlo::Error::new(ErrorKind::InvalidValue).with_cmd(&cmd);
/// err.insert(ContextKind::InvalidArg, ContextValue::String("--port <PORT>".into()));
/// err.insert(ContextKind::InvalidValue, ContextValue::String("x".into()));
/// assert!(err.to_string().starts_with("error: invalid value 'x' for '--port <PORT>'"));
/// assert_eq!(err.exit_code(), 2);
/// ```
pub struct Error<F: ErrorFormatter = RichFormatter> {
    // Dropped by one out-of-line function, not by a copy of `Inner`'s drop in each place
    // that drops an error.
    inner: DropOnce<Box<Inner>>,
    formatter: PhantomData<F>,
}

struct Inner {
    kind: ErrorKind,
    context: Vec<(ContextKind, ContextValue)>,
    message: Option<Message>,
    source: Option<Box<dyn std::error::Error + Send + Sync>>,
    /// The flag that shows help (`--help`), named in the closing hint; none without a command.
    help_flag: Option<String>,
    styles: Styles,
    color: ColorChoice,
    /// The usage line of the attached command: shown by the runtime's own errors of the
    /// kinds that show it, and by raw messages once formatted.
    usage: Option<StyledStr>,
}

/// A message given as text rather than composed from context.
enum Message {
    /// Text as the program wrote it, shown after "error: ".
    Raw(String),
    /// Text shown exactly as it is: help and version displays, and raw messages once
    /// [`Error::format`] added the usage and the pointer to the help.
    Formatted(StyledStr),
}

impl Error<RichFormatter> {
    /// An error of `kind` whose message is composed from the context inserted later.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let err = varlo::Error::new(varlo::error::ErrorKind::MissingSubcommand);
    /// assert_eq!(err.kind(), varlo::error::ErrorKind::MissingSubcommand);
    /// ```
    pub fn new(kind: ErrorKind) -> Self {
        Error::with_kind(kind)
    }

    /// An error of `kind` with a message of the program's own; shown after "error: ",
    /// with the usage and the pointer to the help once [`Error::format`] attaches a command.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let err = varlo::Error::raw(varlo::error::ErrorKind::Io, "disk full");
    /// assert_eq!(err.to_string(), "error: disk full\n");
    /// ```
    pub fn raw(kind: ErrorKind, message: impl fmt::Display) -> Self {
        Error::raw_message(kind, message.to_string())
    }
}

// The bodies are `Inner`'s, which knows no formatter: `Error<F>`'s methods only forward to
// them, so that their code is made once rather than for each formatter and each program.
impl Inner {
    /// An error of no kind yet, with nothing: a constant, copied rather than built.
    const EMPTY: Inner = Inner {
        kind: ErrorKind::Format,
        context: Vec::new(),
        message: None,
        source: None,
        help_flag: None,
        styles: Styles::plain(),
        color: ColorChoice::Auto,
        usage: None,
    };

    #[inline(never)]
    fn new(kind: ErrorKind) -> Box<Inner> {
        // Allocated first, then written: a value moved into `Box::new` is dropped if the
        // allocation fails, which is a copy of the fields' drop.
        Box::write(
            Box::new_uninit(),
            Inner {
                kind,
                ..Inner::EMPTY
            },
        )
    }

    #[inline(never)]
    fn raw(kind: ErrorKind, mut message: String) -> Box<Inner> {
        let mut e = Inner::new(kind);
        let display = matches!(
            kind,
            ErrorKind::DisplayHelp
                | ErrorKind::DisplayVersion
                | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
        );
        e.message = Some(if display {
            Message::Formatted(StyledStr::from(message))
        } else {
            while message.ends_with('\n') {
                message.pop();
            }
            Message::Raw(message)
        });
        e
    }

    #[inline(never)]
    fn attach(&mut self, cmd: &Command) {
        self.styles = *cmd.get_styles();
        // A display is the whole text already; help may be kept plain on its own.
        if matches!(self.message, Some(Message::Formatted(_))) {
            self.color = cmd.help_color();
            return;
        }
        self.color = cmd.get_color();
        self.usage = Some(crate::output::usage::usage(cmd));
        self.help_flag = help_flag(cmd);
    }

    #[inline(never)]
    fn format(&mut self, cmd: &mut Command) {
        cmd.build();
        self.attach(cmd);
        if let Some(Message::Raw(text)) = &self.message {
            let shown = format::raw(self, text, true);
            self.message = Some(Message::Formatted(shown));
        }
    }

    /// Adds a piece of context, dropping the piece it replaces here rather than in each
    /// caller.
    #[inline(never)]
    fn set(&mut self, kind: ContextKind, value: ContextValue) {
        self.insert(kind, value);
    }

    #[inline(never)]
    fn insert(&mut self, kind: ContextKind, value: ContextValue) -> Option<ContextValue> {
        for (k, old) in &mut self.context {
            if *k == kind {
                return Some(std::mem::replace(old, value));
            }
        }
        self.context.push((kind, value));
        None
    }

    #[inline(never)]
    fn get(&self, kind: ContextKind) -> Option<&ContextValue> {
        self.context
            .iter()
            .find(|(k, _)| *k == kind)
            .map(|(_, v)| v)
    }

    #[inline(never)]
    fn string(&self, kind: ContextKind) -> Option<&str> {
        match self.get(kind) {
            Some(ContextValue::String(s)) => Some(s),
            _ => None,
        }
    }

    fn number(&self, kind: ContextKind) -> Option<isize> {
        match self.get(kind) {
            Some(ContextValue::Number(n)) => Some(*n),
            _ => None,
        }
    }

    fn use_stderr(&self) -> bool {
        !matches!(
            self.kind,
            ErrorKind::DisplayHelp | ErrorKind::DisplayVersion
        )
    }

    /// The text of a message given as text; `None` when it is composed from the context.
    #[inline(never)]
    fn given_text(&self) -> Option<StyledStr> {
        match &self.message {
            Some(Message::Formatted(text)) => {
                let mut text = text.clone();
                if !text.plain().ends_with('\n') {
                    text.push_str("\n");
                }
                Some(text)
            }
            Some(Message::Raw(text)) => Some(format::raw(self, text, false)),
            None => None,
        }
    }

    #[inline(never)]
    fn print(&self, text: &StyledStr) -> std::io::Result<()> {
        use crate::output::color::{write_styled, Stream};
        let stream = if self.use_stderr() {
            Stream::Stderr
        } else {
            Stream::Stdout
        };
        write_styled(text, self.color, stream)
    }

    #[inline(never)]
    fn exit(&self, text: &StyledStr) -> ! {
        if let Err(e) = self.print(text) {
            if e.kind() != std::io::ErrorKind::BrokenPipe {
                use std::io::Write as _;
                let what = match self.kind {
                    ErrorKind::DisplayHelp
                    | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand => "the help",
                    ErrorKind::DisplayVersion => "the version",
                    _ => "the error message",
                };
                let _ = writeln!(std::io::stderr(), "error: failed to write {}: {}", what, e);
                if !self.use_stderr() {
                    std::process::exit(1);
                }
            }
        }
        std::process::exit(if self.use_stderr() { 2 } else { 0 })
    }

    #[inline(never)]
    fn make_invalid_default(&mut self, arg: String, value: String) {
        if let Some(Message::Raw(text)) = self.message.take() {
            self.source = Some(text.into());
        }
        self.kind = ErrorKind::InvalidDefaultValue;
        // Only the possible values stay: the rest told of the command line.
        let valid = self
            .context
            .iter_mut()
            .find(|(k, _)| *k == ContextKind::ValidValue)
            .map(|(_, v)| std::mem::replace(v, ContextValue::None));
        self.context.clear();
        if let Some(valid) = valid {
            self.context.push((ContextKind::ValidValue, valid));
        }
        self.context
            .push((ContextKind::InvalidArg, ContextValue::String(arg)));
        self.context
            .push((ContextKind::InvalidValue, ContextValue::String(value)));
        self.usage = None;
        self.help_flag = None;
    }
}

impl<F: ErrorFormatter> Error<F> {
    fn with_kind(kind: ErrorKind) -> Self {
        Error::from_inner(Inner::new(kind))
    }

    fn from_inner(inner: Box<Inner>) -> Self {
        Error {
            inner: DropOnce::new(inner),
            formatter: PhantomData,
        }
    }

    fn raw_message(kind: ErrorKind, message: String) -> Self {
        Error::from_inner(Inner::raw(kind, message))
    }

    /// Takes from `cmd` what showing the error needs: its styles, its colour choice, the
    /// flag that shows its help (named at the end) and its usage line.
    ///
    /// The usage line is shown where the context has it ([`ContextKind::Usage`]): the
    /// runtime puts it into the errors about the shape of the command line (an unknown
    /// argument, a conflict, a missing argument), not into refused values.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::error::{ContextKind, ContextValue, ErrorKind};
    /// let cmd = varlo::Command::new("prog").arg(varlo::Arg::new("n").long("n"));
    /// let mut err = varlo::Error::new(ErrorKind::ValueValidation).with_cmd(&cmd);
    /// err.insert(ContextKind::InvalidArg, ContextValue::String("--n <N>".into()));
    /// err.insert(ContextKind::InvalidValue, ContextValue::String("x".into()));
    /// assert_eq!(
    ///     err.to_string(),
    ///     "error: invalid value 'x' for '--n <N>'\n\nFor more information, try '--help'.\n"
    /// );
    /// ```
    pub fn with_cmd(mut self, cmd: &Command) -> Self {
        self.inner.attach(cmd);
        self
    }

    /// Shows the usage line of the attached command.
    pub(crate) fn with_usage(mut self) -> Self {
        if let Some(usage) = self.inner.usage.clone() {
            self.inner
                .set(ContextKind::Usage, ContextValue::StyledStr(usage));
        }
        self
    }

    /// A help or version display of `cmd`: `text` shown as it is, coloured as `cmd` says.
    pub(crate) fn display(cmd: &Command, kind: ErrorKind, text: StyledStr) -> Self {
        let mut e = Error::with_kind(kind);
        e.inner.message = Some(Message::Formatted(text));
        e.with_cmd(cmd)
    }

    /// Builds `cmd` and attaches it as [`Error::with_cmd`] does, for an error made before
    /// the command was complete; a raw message gets the usage line and the pointer to the
    /// help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let mut cmd = varlo::Command::new("prog");
    /// let err = varlo::Error::raw(varlo::error::ErrorKind::Io, "disk full").format(&mut cmd);
    /// assert_eq!(
    ///     err.to_string(),
    ///     "error: disk full\n\nUsage: prog\n\nFor more information, try '--help'.\n"
    /// );
    /// ```
    pub fn format(mut self, cmd: &mut Command) -> Self {
        self.inner.format(cmd);
        self
    }

    /// The same error, composed by another formatter.
    pub fn apply<EF: ErrorFormatter>(self) -> Error<EF> {
        Error {
            inner: self.inner,
            formatter: PhantomData,
        }
    }

    /// The kind of error.
    pub fn kind(&self) -> ErrorKind {
        self.inner.kind
    }

    /// Adds a piece of context, returning the piece of that kind it replaces.
    pub fn insert(&mut self, kind: ContextKind, value: ContextValue) -> Option<ContextValue> {
        self.inner.insert(kind, value)
    }

    /// The piece of context of `kind`, when there is one.
    pub fn get(&self, kind: ContextKind) -> Option<&ContextValue> {
        self.inner.get(kind)
    }

    /// Every piece of context, in the order inserted.
    pub fn context(&self) -> impl Iterator<Item = (ContextKind, &ContextValue)> {
        self.inner.context.iter().map(|(k, v)| (*k, v))
    }

    /// Whether the text belongs on standard error rather than standard output: all but
    /// the help and version displays.
    pub fn use_stderr(&self) -> bool {
        self.inner.use_stderr()
    }

    /// The exit status: 0 for the help and version displays, 2 for everything else.
    pub fn exit_code(&self) -> i32 {
        if self.use_stderr() {
            2
        } else {
            0
        }
    }

    /// The full text as shown to the user, ending in a line feed.
    pub fn render(&self) -> StyledStr {
        match self.inner.given_text() {
            Some(text) => text,
            None => F::format_error(self),
        }
    }

    /// Writes the text to standard output or standard error, coloured as the command's
    /// colour choice decides for that stream.
    pub fn print(&self) -> std::io::Result<()> {
        self.inner.print(&self.render())
    }

    /// Prints the text and ends the process with [`Error::exit_code`].
    ///
    /// A text that cannot be written (`prog --help >/dev/full`) is reported on standard
    /// error, and a display then ends with status 1 instead of 0; a reader that went away
    /// (`prog --help | head -1`) wanted no more, so a closed pipe ends the process quietly.
    pub fn exit(&self) -> ! {
        self.inner.exit(&self.render())
    }

    pub(crate) fn with_source(mut self, source: Box<dyn std::error::Error + Send + Sync>) -> Self {
        self.inner.source = Some(source);
        self
    }

    /// Attaches `cmd` unless a command was attached already.
    pub(crate) fn for_command(self, cmd: &Command) -> Self {
        if self.inner.usage.is_some() {
            self
        } else {
            self.with_cmd(cmd)
        }
    }

    /// The same refusal of a value, told as the program's fault: the value was the
    /// argument's default (`arg` as shown in usage, `value` the default). No usage and no
    /// pointer to the help, since nothing on the command line can mend it.
    pub(crate) fn into_invalid_default(mut self, arg: String, value: String) -> Self {
        self.inner.make_invalid_default(arg, value);
        self
    }

    /// Adds a piece of context, for chained construction.
    pub(crate) fn with(mut self, kind: ContextKind, value: ContextValue) -> Self {
        self.inner.set(kind, value);
        self
    }
}

/// What the closing hint tells the user to try: the help flag, else a help flag of the
/// program's own, else the help subcommand.
fn help_flag(cmd: &Command) -> Option<String> {
    match cmd.other_help_flag {
        Some(other) if cmd.disable_help_flag => other(cmd),
        _ => Some("--help".to_owned()),
    }
}

/// Without the help flag: a help flag of the program's own, else the help subcommand.
pub(crate) fn other_help_flag(cmd: &Command) -> Option<String> {
    let own = cmd
        .get_arguments()
        .filter(|a| !a.is_hide_set())
        .find(|a| matches!(a.get_action(), ArgAction::Help | ArgAction::HelpLong));
    if let Some(a) = own {
        if let Some(long) = a.get_long() {
            return Some(format!("--{}", long));
        }
        if let Some(short) = a.get_short() {
            return Some(format!("-{}", short));
        }
    }
    if cmd.has_subcommands() && !cmd.disable_help_subcommand {
        return Some("help".to_owned());
    }
    None
}

impl<F: ErrorFormatter> fmt::Debug for Error<F> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let mut d = f.debug_struct("Error");
        d.field("kind", &self.inner.kind);
        d.field("context", &self.inner.context);
        match &self.inner.message {
            Some(Message::Raw(m)) => d.field("message", m),
            Some(Message::Formatted(m)) => d.field("message", m),
            None => d.field("message", &None::<()>),
        };
        d.finish()
    }
}

impl<F: ErrorFormatter> fmt::Display for Error<F> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        self.render().fmt(f)
    }
}

impl<F: ErrorFormatter> std::error::Error for Error<F> {
    fn source(&self) -> Option<&(dyn std::error::Error + 'static)> {
        match &self.inner.source {
            Some(s) => Some(&**s),
            None => None,
        }
    }
}

impl<F: ErrorFormatter> From<std::io::Error> for Error<F> {
    fn from(e: std::io::Error) -> Self {
        Error::raw_message(ErrorKind::Io, e.to_string()).with_source(Box::new(e))
    }
}

impl<F: ErrorFormatter> From<fmt::Error> for Error<F> {
    fn from(e: fmt::Error) -> Self {
        Error::raw_message(ErrorKind::Format, e.to_string())
    }
}
