#!/bin/sh
# Installe ce qui manque, construit, démarre le routeur de démonstration et ouvre l'application.
# Avec --service-simule, l'application est construite pour le service de comptes simulé, lancé
# à côté (compte demo@vantrel.test) ; sans l'option, elle revient à l'adresse de la construction.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
simule=http://127.0.0.1:18080/vantrel/

service=
reglage=
if [ "${1:-}" = "--service-simule" ]; then
    service=oui
    reglage="-DVANTREL_ADRESSE_SERVICE=$simule"
elif grep -qx "VANTREL_ADRESSE_SERVICE:STRING=$simule" "$racine/build/CMakeCache.txt" 2>/dev/null; then
    reglage="-UVANTREL_ADRESSE_SERVICE"
fi

"$racine/tools/dependances.sh"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $reglage
cmake --build "$racine/build"

# Le routeur et le service simulés vivent le temps de l'application.
"$racine/build/simulation/routeur-simule" --port 18728 --demo &
simules=$!
if [ -n "$service" ]; then
    "$racine/build/simulation/service-simule" --port 18080 \
        --compte demo@vantrel.test --mot-de-passe vantrel-demo &
    simules="$simules $!"
fi
trap 'kill $simules 2>/dev/null || true' EXIT INT TERM
"$racine/build/src/vantrel"
