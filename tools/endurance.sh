#!/bin/sh
# L'essai d'endurance : tools/endurance.sh [MINUTES] [DOSSIER_DE_CONSTRUCTION]
# (30 minutes et build-sanitiseurs par défaut, construit avec -DVANTREL_SANITISEURS=ON). Le
# parcours de tests/endurance tourne sur la zone de démonstration accélérée ; la mémoire résidente
# du processus est relevée toutes les 30 s dans DOSSIER/endurance-memoire.csv, et le bilan dit la
# mémoire à 1, 10 et 30 minutes, les rapports des sanitiseurs et les avertissements QML.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-30}
construction=${2:-$racine/build-sanitiseurs}
case "$construction" in /*) ;; *) construction="$racine/$construction" ;; esac

cmake --build "$construction" --target tst_qml
journal="$construction/endurance.log"
courbe="$construction/endurance-memoire.csv"
# Les fuites se lisent sur la courbe : le bilan des fuites de fin de processus n'en dit rien ici.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
VANTREL_ENDURANCE_MINUTES=$minutes "$racine/tests/environnement.sh" --xvfb -- \
    "$construction/tests/tst_qml" -input "$racine/tests/endurance/tst_endurance.qml" \
    >"$journal" 2>&1 &
lanceur=$!

# Le processus de test, une fois lancé sous xvfb-run.
pid=
while [ -z "$pid" ] && kill -0 "$lanceur" 2>/dev/null; do
    sleep 1
    pid=$(pgrep -n -f "tests/tst_qml -input $racine/tests/endurance" || true)
done
echo "secondes;memoire_mio" >"$courbe"
debut=$(date +%s)
while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(( $(date +%s) - debut ));$(( rss / 1024 ))" >>"$courbe"
    sleep 30
done
statut=0
wait "$lanceur" || statut=$?

echo "Mémoire résidente (Mio) :"
for m in 1 10 30; do
    awk -F';' -v s=$((m * 60)) 'NR > 1 && $1 >= s - 15 && $1 <= s + 15 { print "  " s / 60 " min : " $2; exit }' "$courbe"
done
echo "  courbe entière : $courbe"
grep -h "Tours du parcours" "$journal" | sed 's/.*qml: /  /' || true
rapports=$(grep -c -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$journal" || true)
avertissements=$(grep -c -E "^(QWARN|WARNING|FAIL!)" "$journal" || true)
echo "Rapports des sanitiseurs : $rapports ; avertissements ou échecs : $avertissements"
echo "Journal : $journal"
exit "$statut"
