#!/usr/bin/env bash
# Replays one input through a fuzz target again and again, in one process, and prints the peak
# resident memory for each number of runs given (default 200, 1000 and 5000). Flat figures
# mean nothing a run builds outlives it. Works with the replay build (build/fuzz/) and with a
# libFuzzer build (-DMARAPA_FUZZ=ON). There ASan's quarantine and its store of allocation stacks
# (kept once per distinct stack, for the life of the process) are turned off so they do not count.
#   bench/fuzz/memoria-repeticao.sh build/fuzz/fuzz_despachante \
#       tests/fuzz/corpus/despachante/01-lista-de-salas-e-entrada [RUNS...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 TARGET INPUT [RUNS...]" >&2; exit 2; }
alvo="$1"
entrada="$2"
shift 2
execucoes=("$@")
[ ${#execucoes[@]} -gt 0 ] || execucoes=(200 1000 5000)
[ -x "$alvo" ] || { echo "not an executable: $alvo" >&2; exit 2; }
[ -r "$entrada" ] || { echo "cannot read: $entrada" >&2; exit 2; }
libfuzzer=0
if "$alvo" -help=1 2>&1 | grep -q -- '-runs'; then libfuzzer=1; fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=0:malloc_context_size=0:detect_leaks=0}"
for n in "${execucoes[@]}"; do
  if [ "$libfuzzer" = 1 ]; then
    argumentos=("-runs=$n" "$entrada")
  else
    argumentos=()
    for ((i = 0; i < n; i++)); do argumentos+=("$entrada"); done
  fi
  python3 - "$n" "$alvo" "${argumentos[@]}" <<'PY'
import resource, subprocess, sys, time
inicio = time.monotonic()
rc = subprocess.run(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
pico = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"runs={sys.argv[1]} peak_rss_kb={pico} seconds={time.monotonic() - inicio:.1f} rc={rc}")
sys.exit(rc)
PY
done
