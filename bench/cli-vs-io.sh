#!/usr/bin/env bash
# Times the command line on the benchmark inputs against the raw I/O of the same bytes: one `cat`
# reading the input, one reading every file the run left and writing them, joined, as a new file on
# the same file system (two processes, where the command line is one).
# Prints, per workload, the median of the runs, the median of the raw I/O, their ratio, and the ratio
# of the 31 768-row generation to the 4 000-row one.
#
#   bash bench/cli-vs-io.sh [BUILD_DIR] [RUNS]      (default: build, 7)
#
# The scratch folder is under $TMPDIR (or /tmp); set TMPDIR to time another file system.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
runs="${2:-7}"
cli="$build/app-folder/menuzindle-cli"
inputs_tool="$build/bench/bench_inputs"
for tool in "$cli" "$inputs_tool"; do
    [[ -x "$tool" ]] || { echo "cli-vs-io: $tool is missing (build with -DMZ_BUILD_BENCH=ON)" >&2; exit 2; }
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/mz-cli-vs-io.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
"$inputs_tool" "$scratch/in"

now() { date +%s%N; }

# The median of the numbers on stdin.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs one workload: a fresh application folder per run; the command's time, then the time of `cat`
# reading the input and copying every file the command left there.
declare -A cli_ns io_ns bytes_of
workload() {
    local name="$1" input="$2"
    shift 2
    local cli_times=() io_times=()
    for ((i = 0; i < runs; i++)); do
        local app="$scratch/app-$name" copy="$scratch/copy-$name"
        rm -rf "$app" "$copy"
        mkdir -p "$app" "$copy"
        local start end
        start=$(now)
        "$cli" --app-folder "$app" "$@" >/dev/null
        end=$(now)
        cli_times+=($((end - start)))

        mapfile -t written < <(find "$app" -maxdepth 1 -type f -newer "$input" \( -name 'Menu*.txt' -o -name '*.map' \))
        start=$(now)
        cat "$input" >/dev/null
        cat "${written[@]}" >"$copy/written"
        end=$(now)
        io_times+=($((end - start)))
    done
    cli_ns[$name]=$(printf '%s\n' "${cli_times[@]}" | median)
    io_ns[$name]=$(printf '%s\n' "${io_times[@]}" | median)
    bytes_of[$name]=$(cat "$input" "${written[@]}" | wc -c)
}

workload gen-1000 "$scratch/in/rows-1000.map" generate "$scratch/in/rows-1000.map"
workload gen-4000 "$scratch/in/rows-4000.map" generate "$scratch/in/rows-4000.map"
workload gen-31768 "$scratch/in/rows-31768.map" generate "$scratch/in/rows-31768.map"
workload form-5000 "$scratch/in/menus-5000.frm" import --all --generate --save "$scratch/app-form-5000/form.map" \
    "$scratch/in/menus-5000.frm"

echo "medians of $runs runs; raw I/O: cat reading the input, and cat copying every file the run wrote"
printf '%-44s %12s %12s %10s %10s\n' workload "MB in+out" "CLI ms" "cat ms" "CLI/cat"
row() {
    awk -v label="$1" -v b="${bytes_of[$2]}" -v c="${cli_ns[$2]}" -v r="${io_ns[$2]}" \
        'BEGIN { printf "%-44s %12.1f %12.1f %10.1f %10.1f\n", label, b / 1e6, c / 1e6, r / 1e6, c / r }'
}
row "generate, 1 000 rows" gen-1000
row "generate, 4 000 rows" gen-4000
row "generate, 31 768 rows" gen-31768
row "import + carry + generate, 5 000-menu form" form-5000
awk -v a="${cli_ns[gen-31768]}" -v b="${cli_ns[gen-4000]}" \
    'BEGIN { printf "generate t(31 768) / t(4 000) = %.1f (rows: 7.9)\n", a / b }'
