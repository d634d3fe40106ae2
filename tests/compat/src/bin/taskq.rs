//! A job-queue client that completes its own command line: queue and job names come from
//! the program (a real one asks its server) through `ArgValueCompleter`, scripts are the
//! `.sh` files, and everything else is offered as the static scripts would offer it.
use std::ffi::OsStr;
use std::path::PathBuf;

use varlo::{CommandFactory, Parser, Subcommand, ValueEnum};
use varlo_complete::{ArgValueCompleter, CompleteEnv, CompletionCandidate, PathCompleter};

/// Submit and watch jobs on a task queue
#[derive(Debug, Parser)]
#[command(name = "taskq", version, about, propagate_version = true)]
struct Cli {
    /// The queue to work on
    #[arg(short, long, global = true, add = ArgValueCompleter::new(queue_names))]
    queue: Option<String>,

    #[command(subcommand)]
    command: Commands,
}

#[derive(Debug, Clone, Copy, ValueEnum)]
enum Priority {
    /// Run after everything else
    Low,
    /// The default
    Normal,
    /// Run before everything else
    High,
}

#[derive(Debug, Subcommand)]
enum Commands {
    /// Add a job to the queue
    Submit {
        /// The script the job runs
        #[arg(add = ArgValueCompleter::new(PathCompleter::file().filter(is_script)))]
        script: PathBuf,
        /// How urgent the job is
        #[arg(short, long, value_enum, default_value_t = Priority::Normal)]
        priority: Priority,
        /// Labels for the job, separated by commas
        #[arg(long, value_delimiter = ',', add = ArgValueCompleter::new(tags))]
        tags: Vec<String>,
    },
    /// Run a failed job again
    Retry {
        /// The job to retry
        #[arg(add = ArgValueCompleter::new(failed_jobs))]
        job: String,
    },
    /// Cancel jobs
    #[command(visible_alias = "rm")]
    Cancel {
        #[arg(required = true, add = ArgValueCompleter::new(failed_jobs))]
        jobs: Vec<String>,
    },
}

fn is_script(path: &std::path::Path) -> bool {
    path.extension().is_some_and(|e| e == "sh")
}

fn queue_names(current: &OsStr) -> Vec<CompletionCandidate> {
    let Some(current) = current.to_str() else {
        return vec![];
    };
    ["default", "emails", "reports"]
        .into_iter()
        .filter(|q| q.starts_with(current))
        .map(CompletionCandidate::new)
        .collect()
}

/// The labels in use; completes the item after the last comma.
fn tags(current: &OsStr) -> Vec<CompletionCandidate> {
    let current = current.to_string_lossy();
    let (done, item) = current.rsplit_once(',').unwrap_or(("", &current));
    let prefix = if done.is_empty() {
        String::new()
    } else {
        format!("{done},")
    };
    ["nightly", "weekly", "urgent"]
        .into_iter()
        .filter(|t| t.starts_with(item) && !done.split(',').any(|d| d == *t))
        .map(|t| CompletionCandidate::new(t).add_prefix(prefix.as_str()))
        .collect()
}

fn failed_jobs(current: &OsStr) -> Vec<CompletionCandidate> {
    let current = current.to_string_lossy();
    [("job-17", "timed out"), ("job-23", "exit status 1")]
        .iter()
        .filter(|(id, _)| id.starts_with(current.as_ref()))
        .map(|(id, why)| CompletionCandidate::new(id).help(Some(format!("failed: {why}").into())))
        .collect()
}

fn main() {
    CompleteEnv::with_factory(Cli::command).complete();

    let cli = Cli::parse();
    let queue = cli.queue.as_deref().unwrap_or("default");
    match cli.command {
        Commands::Submit {
            script,
            priority,
            tags,
        } => println!(
            "submit {} to {queue} at {priority:?} {tags:?}",
            script.display()
        ),
        Commands::Retry { job } => println!("retry {job} on {queue}"),
        Commands::Cancel { jobs } => println!("cancel {jobs:?} on {queue}"),
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn completers_filter_by_prefix() {
        let names: Vec<_> = queue_names(OsStr::new("e"))
            .iter()
            .map(|c| c.get_value().to_owned())
            .collect();
        assert_eq!(names, ["emails"]);
        assert_eq!(failed_jobs(OsStr::new("job-")).len(), 2);
    }
}
