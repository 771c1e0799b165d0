#!/bin/sh
# Installe ce qui manque, construit, démarre le routeur de démonstration et ouvre l'application.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)

"$racine/tools/dependances.sh"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$racine/build"

# Le routeur simulé vit le temps de l'application.
"$racine/build/simulation/routeur-simule" --port 18728 --demo &
routeur=$!
trap 'kill "$routeur" 2>/dev/null || true' EXIT INT TERM
"$racine/build/src/vantrel"
