#pragma once

// Hors du fichier de test : moc ne lit pas les chaînes brutes à nombre impair de guillemets.

// Les deux zones de la sauvegarde, dans leur forme serveur (sans « reglages », vérifiés à part).
inline constexpr const char* zonesSauvegardees =
    R"([{"reference":"a","nom":"Zone a","hote":"192.168.88.1","port":8729,)"
    R"("tls":true,"utilisateur":"admin","mot_de_passe":"secret-a","telephone":"",)"
    R"("ref_distante":null,"serie":"HGX09"},)"
    R"({"reference":"b","nom":"Zone b","hote":"192.168.88.1","port":8728,)"
    R"("tls":false,"utilisateur":"admin","mot_de_passe":"secret-b","telephone":"",)"
    R"("ref_distante":null,"serie":null}])";

// Ce que le compte garde : une zone déjà présente ici, une zone neuve puis son double, une zone
// aux réglages illisibles, deux objets sans référence.
inline constexpr const char* zonesDuCompte[] = {
    R"({"reference":"l","nom":"Du serveur","reglages":"{\"modele\":4}"})",
    R"({"reference":"b","nom":"B","hote":"10.0.0.2","port":8729.0,"tls":true,)"
    R"("mot_de_passe":"pw","ref_distante":"r0123456789ab","reglages":"{\"modele\":3}"})",
    R"({"reference":"b","nom":"B en double"})",
    R"({"reference":"c","tls":"true","utilisateur":"","reglages":"pas du JSON"})",
    R"({"nom":"sans référence"})",
    R"({"reference":null})",
};
