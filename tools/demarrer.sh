#!/bin/sh
# Installe ce qui manque, construit et ouvre l'application.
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

# Le routeur de démonstration, l'application le lance elle-même ; le service simulé vit le temps
# de l'application.
if [ -n "$service" ]; then
    "$racine/build/simulation/service-simule" --port 18080 \
        --compte demo@vantrel.test --mot-de-passe vantrel-demo &
    simule=$!
    trap 'kill $simule 2>/dev/null || true' EXIT INT TERM
fi
"$racine/build/src/vantrel"
