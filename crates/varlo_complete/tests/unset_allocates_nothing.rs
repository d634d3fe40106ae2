//! A normal run pays nothing for the completion hook: with the variable unset,
//! `CompleteEnv::complete` returns without allocating and without building the command.
//!
//! A binary of its own (no test harness) so that nothing else runs while it counts.
use std::alloc::{GlobalAlloc, Layout, System};
use std::sync::atomic::{AtomicUsize, Ordering};

use varlo::{Arg, Command};
use varlo_complete::CompleteEnv;

struct Counting;

static ALLOCATIONS: AtomicUsize = AtomicUsize::new(0);

unsafe impl GlobalAlloc for Counting {
    unsafe fn alloc(&self, layout: Layout) -> *mut u8 {
        ALLOCATIONS.fetch_add(1, Ordering::SeqCst);
        unsafe { System.alloc(layout) }
    }

    unsafe fn dealloc(&self, ptr: *mut u8, layout: Layout) {
        unsafe { System.dealloc(ptr, layout) }
    }

    unsafe fn realloc(&self, ptr: *mut u8, layout: Layout, new_size: usize) -> *mut u8 {
        ALLOCATIONS.fetch_add(1, Ordering::SeqCst);
        unsafe { System.realloc(ptr, layout, new_size) }
    }
}

#[global_allocator]
static GLOBAL: Counting = Counting;

fn main() {
    std::env::remove_var("COMPLETE");
    let built = std::cell::Cell::new(false);
    let factory = || {
        built.set(true);
        Command::new("prog").arg(Arg::new("x"))
    };
    let before = ALLOCATIONS.load(Ordering::SeqCst);
    CompleteEnv::with_factory(factory)
        .bin("prog")
        .completer("/usr/bin/prog")
        .complete();
    let after = ALLOCATIONS.load(Ordering::SeqCst);
    assert_eq!(after - before, 0, "allocations with COMPLETE unset");
    assert!(!built.get(), "the command was built with COMPLETE unset");

    // The count does see allocations: reading a variable that is set (even to nothing, which
    // completes nothing) allocates its value.
    std::env::set_var("VARLO_TEST_COMPLETE", "");
    let before = ALLOCATIONS.load(Ordering::SeqCst);
    CompleteEnv::with_factory(|| Command::new("prog"))
        .var("VARLO_TEST_COMPLETE")
        .complete();
    assert!(ALLOCATIONS.load(Ordering::SeqCst) > before);
    println!("ok: no allocation with the variable unset");
}
