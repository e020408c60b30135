#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each one for a bounded time,
# seeded from the tests' fixtures, the example map, the shared real forms and the kept findings.
# Fails on any finding: a crash, a sanitizer report, a broken rule, a hang (-timeout) or a memory
# blow-up (-rss_limit_mb).
#   fuzz/run-fuzzers.sh                          about 45 s per target
#   fuzz/run-fuzzers.sh -max_total_time=900      longer runs by hand
#   fuzz/run-fuzzers.sh -runs=1000000            a fixed number of inputs per target
#   MZ_FUZZ_TARGETS="fuzz_map_file" fuzz/run-fuzzers.sh   only some targets
# Arguments go to every target. A finding lands in build-fuzz/findings/<target>/; once it is fixed,
# keep it in fuzz/regressions/<target>/, where the fuzz_regression_tests replay it in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dir=${MZ_FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(${MZ_FUZZ_TARGETS:-fuzz_map_file fuzz_form_import fuzz_carried_code fuzz_replacement_code fuzz_resource_script})

bash scripts/setup-deps.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMZ_BUILD_FUZZ=ON -DMZ_BUILD_GUI=OFF -DMZ_BUILD_TESTS=OFF \
    -DMZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"

limits=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
case " $* " in
*" -max_total_time="* | *" -runs="*) ;;
*) limits+=(-max_total_time=45) ;;
esac
# The real forms run to 170 kB; cut to 16 kB (their menus and first procedures) they keep the speed
# at thousands of inputs a second. The tests read the whole forms.
case " $* " in
*" -max_len="*) ;;
*) limits+=(-max_len=16384) ;;
esac

# Seeds are copied at run time; the corpus folders live in the build tree, never in the repository.
seed() {
    local corpus=$1
    shift
    mkdir -p "$corpus"
    for file in "$@"; do
        [ -f "$file" ] && cp "$file" "$corpus/$(basename "$(dirname "$file")")-$(basename "$file")"
    done
    return 0
}

shopt -s nullglob
maps=("$root"/examples/*.map "$root"/tests/*/fixtures/*.map)
forms=("$root"/../shared/fixtures/frm/*.frm "$root"/tests/*/fixtures/*.frm)
texts=("$root"/tests/*/fixtures/*.txt)
scripts=("$root"/tests/*/fixtures/*.rc)

failed=()
for target in "${targets[@]}"; do
    corpus=$dir/corpus/$target
    case $target in
    fuzz_map_file) seed "$corpus" "${maps[@]}"; dictionary=map_file.dict ;;
    fuzz_form_import) seed "$corpus" "${forms[@]}"; dictionary=form.dict ;;
    fuzz_carried_code) seed "$corpus" "${texts[@]}" "${forms[@]}"; dictionary=form.dict ;;
    fuzz_replacement_code) seed "$corpus" "${texts[@]}" "${forms[@]}"; dictionary=form.dict ;;
    fuzz_resource_script) seed "$corpus" "${scripts[@]}"; dictionary=resource_script.dict ;;
    *) echo "unknown fuzz target $target" >&2; exit 2 ;;
    esac
    seed "$corpus" "$root"/fuzz/regressions/"$target"/*
    findings=$dir/findings/$target
    mkdir -p "$findings"
    echo "== $target"
    if ! "$dir/fuzz/$target" "${limits[@]}" -artifact_prefix="$findings/" \
        -dict="$root/fuzz/dictionaries/$dictionary" "$@" "$corpus" 2>"$dir/$target.log"; then
        tail -n 60 "$dir/$target.log" >&2
        failed+=("$target")
    fi
    grep -E "^(#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs)" \
        "$dir/$target.log" | tail -n 4 || true
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found something in: ${failed[*]} (inputs in $dir/findings/)" >&2
    exit 1
fi
echo "No findings."
