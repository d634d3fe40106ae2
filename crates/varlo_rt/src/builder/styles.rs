//! `Styles`: the style of each kind of text in help, usage and errors.
use crate::builder::styling::{AnsiColor, Effects, Style};

/// The style of each kind of text the parser writes: headings, the usage line, literals such as
/// `--flag`, placeholders such as `<FILE>`, the `error:` label, and valid and invalid values.
///
/// Every setter is a `const fn`, so a program can keep its styles in a `const`:
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::styling::{AnsiColor, Effects, Styles};
/// const STYLES: Styles = Styles::styled()
///     .header(AnsiColor::Green.on_default().effects(Effects::BOLD))
///     .usage(AnsiColor::Green.on_default().effects(Effects::BOLD))
///     .literal(AnsiColor::Cyan.on_default().effects(Effects::BOLD))
///     .placeholder(AnsiColor::Cyan.on_default());
/// let cmd = varlo::Command::new("app").styles(STYLES);
/// # let _ = cmd;
/// ```
#[derive(Copy, Clone, Debug, PartialEq, Eq, Hash)]
pub struct Styles {
    header: Style,
    error: Style,
    usage: Style,
    literal: Style,
    placeholder: Style,
    valid: Style,
    invalid: Style,
    context: Style,
    context_value: Option<Style>,
}

impl Styles {
    /// No style at all: the text is the same with and without colour.
    pub const fn plain() -> Self {
        Styles {
            header: Style::new(),
            error: Style::new(),
            usage: Style::new(),
            literal: Style::new(),
            placeholder: Style::new(),
            valid: Style::new(),
            invalid: Style::new(),
            context: Style::new(),
            context_value: None,
        }
    }

    /// The default look: bold underlined headings, bold literals, a red `error:`, green valid
    /// and yellow invalid values.
    pub const fn styled() -> Self {
        Styles {
            header: Style::new().effects(Effects::BOLD.insert(Effects::UNDERLINE)),
            error: AnsiColor::Red.on_default().effects(Effects::BOLD),
            usage: Style::new().effects(Effects::BOLD.insert(Effects::UNDERLINE)),
            literal: Style::new().effects(Effects::BOLD),
            placeholder: Style::new(),
            valid: AnsiColor::Green.on_default(),
            invalid: AnsiColor::Yellow.on_default(),
            context: Style::new(),
            context_value: None,
        }
    }

    /// The style of section headings (`Options:`).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// const S: varlo::builder::Styles = varlo::builder::Styles::plain()
    ///     .header(varlo::builder::styling::Style::new().bold());
    /// # let _ = S;
    /// ```
    pub const fn header(mut self, style: Style) -> Self {
        self.header = style;
        self
    }

    /// The style of the `error:` label.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::AnsiColor;
    /// use varlo::builder::Styles;
    /// const S: Styles = Styles::plain().error(AnsiColor::Red.on_default());
    /// # let _ = S;
    /// ```
    pub const fn error(mut self, style: Style) -> Self {
        self.error = style;
        self
    }

    /// The style of the `Usage:` heading.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// const S: varlo::builder::Styles = varlo::builder::Styles::plain()
    ///     .usage(varlo::builder::styling::Style::new().underline());
    /// # let _ = S;
    /// ```
    pub const fn usage(mut self, style: Style) -> Self {
        self.usage = style;
        self
    }

    /// The style of literal text the user types: flags, subcommand names, the program name.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::AnsiColor;
    /// use varlo::builder::Styles;
    /// const S: Styles = Styles::plain().literal(AnsiColor::Cyan.on_default());
    /// # let _ = S;
    /// ```
    pub const fn literal(mut self, style: Style) -> Self {
        self.literal = style;
        self
    }

    /// The style of placeholders the user replaces: `<FILE>`, `[OPTIONS]`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// const S: varlo::builder::Styles = varlo::builder::Styles::plain()
    ///     .placeholder(varlo::builder::styling::Style::new().italic());
    /// # let _ = S;
    /// ```
    pub const fn placeholder(mut self, style: Style) -> Self {
        self.placeholder = style;
        self
    }

    /// The style of accepted values and suggestions in errors.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::AnsiColor;
    /// use varlo::builder::Styles;
    /// const S: Styles = Styles::plain().valid(AnsiColor::Green.on_default());
    /// # let _ = S;
    /// ```
    pub const fn valid(mut self, style: Style) -> Self {
        self.valid = style;
        self
    }

    /// The style of the offending value in errors.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::styling::AnsiColor;
    /// use varlo::builder::Styles;
    /// const S: Styles = Styles::plain().invalid(AnsiColor::Yellow.on_default());
    /// # let _ = S;
    /// ```
    pub const fn invalid(mut self, style: Style) -> Self {
        self.invalid = style;
        self
    }

    /// The style of the bracketed notes after an argument's help (`[default: 3]`).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// const S: varlo::builder::Styles = varlo::builder::Styles::plain()
    ///     .context(varlo::builder::styling::Style::new().dimmed());
    /// # let _ = S;
    /// ```
    pub const fn context(mut self, style: Style) -> Self {
        self.context = style;
        self
    }

    /// The style of the values inside those notes (by default the notes' own style).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// const S: varlo::builder::Styles = varlo::builder::Styles::plain()
    ///     .context_value(varlo::builder::styling::Style::new().bold());
    /// # let _ = S;
    /// ```
    pub const fn context_value(mut self, style: Style) -> Self {
        self.context_value = Some(style);
        self
    }

    /// The style of section headings.
    pub const fn get_header(&self) -> &Style {
        &self.header
    }

    /// The style of the `error:` label.
    pub const fn get_error(&self) -> &Style {
        &self.error
    }

    /// The style of the `Usage:` heading.
    pub const fn get_usage(&self) -> &Style {
        &self.usage
    }

    /// The style of literals.
    pub const fn get_literal(&self) -> &Style {
        &self.literal
    }

    /// The style of placeholders.
    pub const fn get_placeholder(&self) -> &Style {
        &self.placeholder
    }

    /// The style of accepted values.
    pub const fn get_valid(&self) -> &Style {
        &self.valid
    }

    /// The style of the offending value.
    pub const fn get_invalid(&self) -> &Style {
        &self.invalid
    }

    /// The style of the notes after an argument's help.
    pub const fn get_context(&self) -> &Style {
        &self.context
    }

    /// The style of the values in those notes.
    pub const fn get_context_value(&self) -> &Style {
        match &self.context_value {
            Some(s) => s,
            None => &self.context,
        }
    }
}

impl Default for Styles {
    /// The same as [`Styles::styled`].
    fn default() -> Self {
        Styles::styled()
    }
}
