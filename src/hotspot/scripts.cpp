#include "scripts.h"

#include "formats.h"

#include <QRegularExpression>

namespace {

bool enregistreLaVente(ExpMode mode)
{
    return mode == ExpMode::supprimerEtEnregistrer || mode == ExpMode::avertirEtEnregistrer;
}

bool avertit(ExpMode mode)
{
    return mode == ExpMode::avertir || mode == ExpMode::avertirEtEnregistrer;
}

// La commande de tête qui porte les métadonnées dans la forme des profils Mikhmon, plus le
// volume ; le prix y figure deux fois, comme l'attendent les autres outils de cette forme.
QString metadonnees(ExpMode mode, int prix, int prix2, const QString& validite, bool verrouMac,
                    const QString& volume)
{
    return QStringLiteral(R"(:put (",)") + expModeCode(mode) + u',' + QString::number(prix) + u',' +
           echapperRouterOs(validite) + u',' + QString::number(prix2) + QStringLiteral(",,") +
           (verrouMac ? QStringLiteral("Enable") : QStringLiteral("Disable")) + u',' +
           echapperRouterOs(volume) + QStringLiteral(R"(,");)");
}

// La validité en valeur nue de « interval= », où un blanc, un guillemet ou un « ; » couperait la
// commande. Un seul mot de chiffres, de lettres et de « : » passe tel quel (« 1d », « 90m »,
// « 01:30:00 ») ; sinon la durée lue s'écrit dans la forme de RouterOS (« 2h 30m » donne
// « 2h30m »), vide quand rien ne se lit.
QString validiteNue(const QString& validite)
{
    static const QRegularExpression mot(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Za-z:]+")));
    return mot.match(validite).hasMatch() ? validite : secondesEnDuree(dureeEnSecondes(validite));
}

} // namespace

QString echapperRouterOs(const QString& texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (const QChar c : texte) {
        if (c == u'"' || c == u'\\' || c == u'$') {
            sortie += u'\\';
            sortie += c;
        } else if (c.unicode() < 0x20) {
            // RouterOS lit « \XX » en hexadécimal majuscule ; un saut de ligne brut couperait
            // la commande en deux.
            sortie += u'\\' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        } else {
            sortie += c;
        }
    }
    return sortie;
}

QString litteralRouterOs(QStringView texte)
{
    QString lu;
    lu.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] != u'\\' || i + 1 == texte.size()) {
            lu += texte[i];
            continue;
        }
        bool hexa = false;
        const ushort code = i + 2 < texte.size() ? texte.sliced(i + 1, 2).toUShort(&hexa, 16) : 0;
        if (hexa) {
            lu += QChar(code);
            i += 2;
        } else {
            lu += texte[++i];
        }
    }
    return lu;
}

QString scriptOnLogin(ExpMode mode, const QString& nom, int prix, int prix2,
                      const QString& validite, bool verrouMac, const QString& volume)
{
    const QString tete = metadonnees(mode, prix, prix2, validite, verrouMac, volume);

    if (mode == ExpMode::aucun) {
        // Sans expiration, le verrou suit l'appareil de chaque connexion.
        if (verrouMac) {
            return tete +
                   QStringLiteral(
                       R"( :local mc $"mac-address"; /ip hotspot user set mac-address=$mc [find where name=$user];)");
        }
        return prix < 1 ? QString() : tete;
    }

    // Seule la première connexion d'un ticket neuf (commentaire vide, « vc… » ou « up… ») passe
    // le test, et pas tant que l'horloge du routeur n'est pas à l'heure : un routeur sans pile
    // démarre en 1970 jusqu'à la réponse du NTP, et un ticket daté alors mourrait dès l'heure
    // remise. Elle prend le nom du lot après le troisième « - » du commentaire, fait calculer la
    // fin de validité par un planificateur temporaire et l'écrit en tête du commentaire.
    QString script =
        tete +
        QStringLiteral(
            R"( {:local u $user;:local c [/ip hotspot user get [/ip hotspot user find where name=$u] comment];:local t2 [:pic $c 0 2];:local dd [/system clock get date];:local ya [:pic $dd 0 4];:if ([:pic $dd 4 5]!="-") do={:set ya [:pic $dd 7 11]};:if (($t2="vc" or $t2="up" or $c="") and [:tonum $ya]>1999) do={:local lot "";:local p1 [:find $c "-" 0];:if ($p1>0) do={:local p2 [:find $c "-" ($p1+1)];:if ($p2>0) do={:local p3 [:find $c "-" ($p2+1)];:if ($p3>0) do={:set lot [:pic $c ($p3+1) [:len $c]]};};};:local sfx "";:if ([:len $lot]>0 and $lot!="vc" and $lot!="up") do={:set sfx ("|" . $lot)};)");
    if (enregistreLaVente(mode))
        script += QStringLiteral(R"(:local mc2 $"mac-address";)");
    // Deux connexions du même ticket pendant l'attente (plusieurs appareils permis) : la seconde
    // retire le planificateur de la première avant de poser le sien, et celle qui se réveille
    // après que l'autre a daté le ticket s'arrête là, pour une seule vente.
    // La date se relit après l'attente : « next-run » et l'heure de la vente sont lus après elle,
    // et une connexion dans les quatre secondes avant minuit daterait sinon la fin de validité
    // et la vente de la veille.
    // « next-run » est abrégé comme la console abrège les dates : l'heure seule pour aujourd'hui,
    // le mois et le jour sans l'année plus tard dans l'année (« 05-19 10:20:30 », 14 caractères,
    // ou « may/19 10:20:30 », 15), la date entière pour une autre année. L'année manquante est
    // celle d'aujourd'hui, ou la suivante quand ce jour de l'année est déjà passé.
    script +=
        QStringLiteral(
            R"(/system scheduler remove [find where name="xp-$u"];/system scheduler add name="xp-$u" start-date=$dd interval=)") +
        validiteNue(validite) +
        QStringLiteral(
            R"( disabled=no;:delay 4s;:set dd [/system clock get date];:local c2 [/ip hotspot user get [find where name=$u] comment];:local t3 [:pic $c2 0 2];:if ($t3="vc" or $t3="up" or $c2="") do={:local nr [/system scheduler get [find where name="xp-$u"] next-run];/system scheduler remove [find where name="xp-$u"];:local ln [:len $nr];:local st "";:if ($ln=8) do={:set st ($dd . " " . $nr)};:if ($ln>15) do={:set st $nr};:if ($ln=14 or $ln=15) do={:local jm do={:if ([:pic $1 2 3]="-") do={:return [:tonum ("1" . [:pic $1 0 2] . [:pic $1 3 5])]};:return (([:find "janfebmaraprmayjunjulaugsepoctnovdec" [:pic $1 0 3]] * 100) + [:tonum ("1" . [:pic $1 4 6])])};:local an [:tonum [:pic $dd 0 4]];:local dj [:pic $dd 5 10];:if ($ln=15) do={:set an [:tonum [:pic $dd 7 11]];:set dj [:pic $dd 0 6]};:if ([$jm [:pic $nr 0 ($ln - 9)]]<=[$jm $dj]) do={:set an ($an + 1)};:if ($ln=14) do={:set st ($an . "-" . $nr)} else={:set st ([:pic $nr 0 6] . "/" . $an . [:pic $nr 6 15])}};:if ([:len $st]>0) do={/ip hotspot user set comment=($st . $sfx) [find where name=$u]};)");
    if (enregistreLaVente(mode)) {
        // La clé du mois (« owner ») se calcule sur le routeur dans ses deux formes de date :
        // « 2024-05-18 » depuis 7.10, « may/18/2024 » avant.
        script +=
            QStringLiteral(
                R"(:local hh [/system clock get time]; :local an; :local mo; :if ([:pic $dd 4 5]="-") do={:set an [:pic $dd 0 4]; :set mo [:pic $dd 5 7];} else={:local mtab "janfebmaraprmayjunjulaugsepoctnovdec"; :local mi [:find $mtab [:pic $dd 0 3]]; :local mn (($mi / 3) + 1); :set mo [:tostr $mn]; :if ([:len $mo]=1) do={:set mo ("0" . $mo)}; :set an [:pic $dd 7 11];}; /system script add name="$dd-|-$hh-|-$u-|-)") +
            QString::number(prix) + QStringLiteral(R"(-|-$address-|-$mc2-|-)") +
            echapperRouterOs(validite) + QStringLiteral("-|-") + echapperRouterOs(nom) +
            QStringLiteral(R"(-|-$c" owner=("$mo$an") source=$dd comment="mikhmon";)");
    }
    if (verrouMac) {
        script += QStringLiteral(
            R"(:local mc $"mac-address"; /ip hotspot user set mac-address=$mc [find where name=$u];)");
    }
    return script + QStringLiteral("}}}");
}

QString scriptSurveillance(ExpMode mode, const QString& nom)
{
    // hz fait d'une date, dans l'une ou l'autre forme du routeur (« 2024-05-18 » depuis 7.10,
    // « may/18/2024 » avant), et d'une heure le nombre aaaammjjhhmmss, que l'on compare à celui
    // de la date d'expiration en tête du commentaire. Une date d'expiration de l'ancienne forme
    // a un caractère de plus.
    return QStringLiteral(
               R"(:local hz do={:local an [:pic $1 0 4];:local mo [:pic $1 5 7];:local jo [:pic $1 8 10];:if ([:pic $1 4 5]!="-") do={:set an [:pic $1 7 11];:set mo [:pic [:tostr (101 + ([:find "janfebmaraprmayjunjulaugsepoctnovdec" [:pic $1 0 3]] / 3))] 1 3];:set jo [:pic $1 4 6]};:return [:tonum ($an . $mo . $jo . [:pic $2 0 2] . [:pic $2 3 5] . [:pic $2 6 8])]};:local mnt [$hz [/system clock get date] [/system clock get time]];:foreach i in=[/ip hotspot user find where profile=")") +
           echapperRouterOs(nom) +
           QStringLiteral(
               R"("] do={:local c [/ip hotspot user get $i comment];:local ld 0;:if ([:pic $c 4]="-" and [:pic $c 7]="-") do={:set ld 10};:if ([:pic $c 3]="/" and [:pic $c 6]="/") do={:set ld 11};:if ([:len $c]>15 and $ld>0) do={:local xp [$hz [:pic $c 0 $ld] [:pic $c ($ld + 1) ($ld + 9)]];:if ($xp<=$mnt) do={:local nm [/ip hotspot user get $i name];/ip hotspot active remove [find where user=$nm];)") +
           (avertit(mode) ? QStringLiteral("/ip hotspot user set $i limit-uptime=1s")
                          : QStringLiteral("/ip hotspot user remove $i")) +
           QStringLiteral(";}}}");
}
