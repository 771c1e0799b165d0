#pragma once

class RouterOsSimule;

// Ce qu'un routeur neuf contient déjà, après la configuration par défaut et l'assistant du
// hotspot : son identité, son matériel, le profil « default », les services, les interfaces,
// les adresses et les règles de pare-feu d'origine.
void configurerUsine(RouterOsSimule& routeros);
