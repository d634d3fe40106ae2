//! Man pages and Markdown reference pages for [`varlo`] commands.
#![warn(missing_docs)]
