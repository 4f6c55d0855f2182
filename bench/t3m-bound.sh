#!/usr/bin/env bash
# Measures what each t3m command costs on the models at its bounds that
# bench/t3m-models.pl writes: peak memory and CPU time (user and system),
# the median of RUNS runs with the least and the most, against the promise
# of at most 4 times the file's size plus 16 MiB and under a second.
#
# Usage: bench/t3m-bound.sh T3M [RUNS] [MODEL...]
set -euo pipefail

t3m=$(realpath "$1")
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
models=("$@")
[ ${#models[@]} -gt 0 ] || models=(torus dense soup hub)
here=$(cd "$(dirname "$0")" && pwd)
base=${TMPDIR:-/tmp}
if [ -w /dev/shm ]; then base=/dev/shm; fi
work=$(mktemp -d "$base/t3m-bound-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$here/t3m-models.pl" "$work"
cd "$work"

# The median, least and most of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 } END {
    printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

echo "| model | command | peak RSS MiB | CPU s | promise MiB |"
echo "|---|---|---|---|---|"
for model in "${models[@]}"; do
  bytes=$(stat -c %s "$model.t3m")
  promise=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", 4 * b / 1048576 + 16 }')
  for command in info .stl .3mf .ply .obj .glb render; do
    case $command in
      info) args=(info "$model.t3m") ;;
      render) args=(render "$model.t3m" out.png /s:2048x2048) ;;
      *) args=(export "$model.t3m" "out$command") ;;
    esac
    : >rss
    : >cpu
    for _ in $(seq "$runs"); do
      /usr/bin/time -q -f '%M %U %S' -o usage "$t3m" "${args[@]}" >/dev/null
      awk '{ printf "%.1f\n", $1 / 1024 }' usage >>rss
      awk '{ printf "%.2f\n", $2 + $3 }' usage >>cpu
    done
    echo "| $model | $command | $(spread <rss) | $(spread <cpu) | $promise |"
  done
done
