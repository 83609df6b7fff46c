#!/usr/bin/env bash
# Kills the local server under a logged-in client and brings it back after each outage given
# (seconds; default 60 and 300), on a port outside 8000-8004, with the client's own
# reconnection pauses; prints how long after the server's return the client was logged in
# again. Needs a build with the tests: ./scripts/construir --target tst_e2e_conexao
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
teste="$raiz/build/tests/tst_e2e_conexao"
[ -x "$teste" ] || { echo "build tst_e2e_conexao first" >&2; exit 2; }
quedas=("$@")
[ ${#quedas[@]} -gt 0 ] || quedas=(60 300)
falhas=0
for s in "${quedas[@]}"; do
  echo "== server down for ${s} s"
  # QtTest's own watchdog must outlast the outage.
  if saida=$(MARAPA_QUEDA_S="$s" QTEST_FUNCTION_TIMEOUT=$(((s + 120) * 1000)) \
    QT_QPA_PLATFORM=offscreen "$teste" voltaDepoisQueOServidorVolta 2>&1); then
    grep -o 'logged in again [0-9]* ms after the server returned' <<<"$saida" || true
  else
    echo "$saida" | tail -20
    falhas=$((falhas + 1))
  fi
done
exit "$falhas"
