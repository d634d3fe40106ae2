//! Stable sorting through one routine: the standard library's sort is instantiated once per
//! element type and comparison, several kilobytes each, and every program pays for each of
//! them. The lists sorted here (arguments, subcommands, indices) are short or nearly sorted.
use std::cmp::Ordering;

/// Sorts `items` by `cmp`, keeping the order of equal ones.
pub(crate) fn sort_by<T: Copy>(items: &mut [T], cmp: impl Fn(&T, &T) -> Ordering) {
    let order = order(items.len(), &|a, b| cmp(&items[a], &items[b]));
    permute(&order, &mut |a, b| items.swap(a, b));
}

/// Sorts `items` by the key `key` gives each (computed once per item), keeping the order of
/// equal ones.
pub(crate) fn sort_by_cached_key<T: Copy, K: Ord>(items: &mut [T], key: impl Fn(&T) -> K) {
    let mut keys: Vec<K> = Vec::with_capacity(items.len());
    for item in items.iter() {
        keys.push(key(item));
    }
    let order = order(items.len(), &|a, b| keys[a].cmp(&keys[b]));
    permute(&order, &mut |a, b| items.swap(a, b));
}

/// Puts the item at `order[i]` at `i`, by swaps: the moves are the one generic part.
#[inline(never)]
fn permute(order: &[usize], swap: &mut dyn FnMut(usize, usize)) {
    for i in 0..order.len() {
        // Where the item first at `order[i]` is now: the items before `i` have moved
        // along the cycle that `order` makes.
        let mut j = order[i];
        while j < i {
            j = order[j];
        }
        if j != i {
            swap(i, j);
        }
    }
}

/// The positions `0..n` in the order `cmp` puts them, equal ones in their first order.
#[inline(never)]
fn order(n: usize, cmp: &dyn Fn(usize, usize) -> Ordering) -> Vec<usize> {
    let mut v: Vec<usize> = (0..n).collect();
    // Most lists come sorted (indices of the command line, in order): one pass says so.
    if (1..n).all(|i| cmp(i - 1, i) != Ordering::Greater) {
        return v;
    }
    let mut scratch = vec![0; n];
    merge_sort(&mut v, &mut scratch, cmp);
    v
}

fn merge_sort(v: &mut [usize], scratch: &mut [usize], cmp: &dyn Fn(usize, usize) -> Ordering) {
    let n = v.len();
    if n <= 12 {
        for i in 1..n {
            let mut j = i;
            while j > 0 && cmp(v[j - 1], v[j]) == Ordering::Greater {
                v.swap(j - 1, j);
                j -= 1;
            }
        }
        return;
    }
    let mid = n / 2;
    merge_sort(&mut v[..mid], &mut scratch[..mid], cmp);
    merge_sort(&mut v[mid..], &mut scratch[mid..], cmp);
    // Already in order (the common case of nearly sorted input): nothing to merge.
    if cmp(v[mid - 1], v[mid]) != Ordering::Greater {
        return;
    }
    scratch[..n].copy_from_slice(v);
    let (left, right) = scratch[..n].split_at(mid);
    let (mut l, mut r) = (0, 0);
    for slot in v.iter_mut() {
        // The left one on a tie: that keeps equal ones in order.
        if r == right.len() || (l < left.len() && cmp(right[r], left[l]) != Ordering::Less) {
            *slot = left[l];
            l += 1;
        } else {
            *slot = right[r];
            r += 1;
        }
    }
}

#[cfg(test)]
mod tests {
    #[test]
    fn sorts_as_the_standard_stable_sort() {
        // Keys with many ties, at lengths around the insertion-sort cut-off and above.
        for n in [0, 1, 2, 11, 12, 13, 25, 100, 1000] {
            let mut seed = 7u64 + n as u64;
            let items: Vec<(u8, usize)> = (0..n)
                .map(|i| {
                    seed = seed
                        .wrapping_mul(6364136223846793005)
                        .wrapping_add(1442695040888963407);
                    ((seed >> 60) as u8, i)
                })
                .collect();
            let mut want = items.clone();
            want.sort_by_key(|p| p.0);
            let mut got = items.clone();
            super::sort_by(&mut got, |a, b| a.0.cmp(&b.0));
            assert_eq!(got, want, "{}", n);
            let mut got = items;
            super::sort_by_cached_key(&mut got, |p| p.0);
            assert_eq!(got, want, "{}", n);
        }
    }
}
