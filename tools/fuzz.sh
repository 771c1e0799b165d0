#!/bin/sh
# Campagnes de fuzz : construit les cibles pour libFuzzer avec clang (dans build-fuzz/), puis
# lance chacune, l'une après l'autre, pour une durée ou un nombre d'exécutions. Par cible :
# exécutions, couverture (cov, ft) à la fin, trouvailles (fichiers crash-*, leak-*, timeout-*).
#
#   tools/fuzz.sh [--temps S | --executions N] [cible…]
#
# Les entrées nouvelles vont dans build-fuzz/fuzz/nouveau/<cible>/, jamais directement dans le
# corpus du dépôt : on y verse à la main celles qui reproduisent une faute corrigée. Les
# trouvailles sont dans build-fuzz/fuzz/trouvailles/<cible>/.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier="$racine/build-fuzz"
limite="-max_total_time=60"
cibles=""

while [ $# -gt 0 ]; do
    case "$1" in
    --temps) limite="-max_total_time=$2"; shift 2 ;;
    --executions) limite="-runs=$2"; shift 2 ;;
    -*) echo "option inconnue : $1" >&2; exit 2 ;;
    *) cibles="$cibles $1"; shift ;;
    esac
done
[ -n "$cibles" ] || cibles="phrases valeurs ventes forfaits reponses preferences"

CC=clang CXX=clang++ cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTREL_FUZZ=ON >/dev/null
# shellcheck disable=SC2086 # une cible par mot
cmake --build "$dossier" --target $(for c in $cibles; do printf 'fuzz_%s ' "$c"; done)

for cible in $cibles; do
    nouveau="$dossier/fuzz/nouveau/$cible"
    trouvailles="$dossier/fuzz/trouvailles/$cible"
    journal="$dossier/fuzz/$cible.log"
    mkdir -p "$nouveau" "$trouvailles"
    # Un seul processus à la fois : la machine est partagée. Une faute n'arrête pas la campagne
    # (-fork=1 et -ignore_crashes=1) : chaque trouvaille est gardée et la recherche continue.
    statut=0
    "$dossier/fuzz/fuzz_$cible" "$limite" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
        -ignore_ooms=1 -rss_limit_mb=2048 -timeout=10 -max_len=4096 \
        -artifact_prefix="$trouvailles/" "$nouveau" "$racine/fuzz/corpus/$cible" \
        >"$journal" 2>&1 || statut=$?
    # La dernière ligne d'état de libFuzzer : « #N … cov: C ft: F … exec/s: E … ».
    etat=$(grep -E '^#[0-9]+' "$journal" | tail -n 1)
    executions=$(printf '%s\n' "$etat" | sed -n 's/^#\([0-9]*\).*/\1/p')
    cov=$(printf '%s\n' "$etat" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
    ft=$(printf '%s\n' "$etat" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
    nombre=$(find "$trouvailles" -type f | wc -l)
    printf '%-12s exécutions %-12s cov %-6s ft %-7s trouvailles %s (sortie %s)\n' \
        "$cible" "${executions:-?}" "${cov:-?}" "${ft:-?}" "$nombre" "$statut"
    find "$trouvailles" -type f | sed 's/^/    /'
done
