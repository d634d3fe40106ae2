//! Shell completions for [`varlo`] commands.
#![warn(missing_docs)]
