#pragma once

// Ce que les tests savent des scripts RouterOS des forfaits : les morceaux de texte que les
// routeurs doivent recevoir, et une lecture des littéraux qui vérifie qu'un script se lit.
//
// Ces textes sont ici et non dans le programme de test : moc ne sait pas lire les chaînes brutes
// qui contiennent un nombre impair de guillemets.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace scripts_attendus {

// Les morceaux des scripts de forfait tels que les routeurs doivent les recevoir.
inline const QString verrouSansExpiration = QStringLiteral(
    R"( :local mc $"mac-address"; /ip hotspot user set mac-address=$mc [find where name=$user];)");
inline const QString debutPremiereConnexion = QStringLiteral(
    R"( {:local u $user;:local c [/ip hotspot user get [/ip hotspot user find where name=$u] comment];:local t2 [:pic $c 0 2];:local dd [/system clock get date];:local ya [:pic $dd 0 4];:if ([:pic $dd 4 5]!="-") do={:set ya [:pic $dd 7 11]};:if (($t2="vc" or $t2="up" or $c="") and [:tonum $ya]>1999) do={:local lot "";:local p1 [:find $c "-" 0];:if ($p1>0) do={:local p2 [:find $c "-" ($p1+1)];:if ($p2>0) do={:local p3 [:find $c "-" ($p2+1)];:if ($p3>0) do={:set lot [:pic $c ($p3+1) [:len $c]]};};};:local sfx "";:if ([:len $lot]>0 and $lot!="vc" and $lot!="up") do={:set sfx ("|" . $lot)};)");
inline const QString macVente = QStringLiteral(R"(:local mc2 $"mac-address";)");
inline const QString planificateurAvant =
    QStringLiteral(R"(/system scheduler remove [find where name="xp-$u"];/system scheduler add name="xp-$u" start-date=$dd interval=)");
inline const QString planificateurApres = QStringLiteral(
    R"( disabled=no;:delay 4s;:set dd [/system clock get date];:local c2 [/ip hotspot user get [find where name=$u] comment];:local t3 [:pic $c2 0 2];:if ($t3="vc" or $t3="up" or $c2="") do={:local nr [/system scheduler get [find where name="xp-$u"] next-run];/system scheduler remove [find where name="xp-$u"];:local ln [:len $nr];:local st "";:if ($ln=8) do={:set st ($dd . " " . $nr)};:if ($ln>15) do={:set st $nr};:if ($ln=14 or $ln=15) do={:local jm do={:if ([:pic $1 2 3]="-") do={:return [:tonum ("1" . [:pic $1 0 2] . [:pic $1 3 5])]};:return (([:find "janfebmaraprmayjunjulaugsepoctnovdec" [:pic $1 0 3]] * 100) + [:tonum ("1" . [:pic $1 4 6])])};:local an [:tonum [:pic $dd 0 4]];:local dj [:pic $dd 5 10];:if ($ln=15) do={:set an [:tonum [:pic $dd 7 11]];:set dj [:pic $dd 0 6]};:if ([$jm [:pic $nr 0 ($ln - 9)]]<=[$jm $dj]) do={:set an ($an + 1)};:if ($ln=14) do={:set st ($an . "-" . $nr)} else={:set st ([:pic $nr 0 6] . "/" . $an . [:pic $nr 6 15])}};:if ([:len $st]>0) do={/ip hotspot user set comment=($st . $sfx) [find where name=$u]};)");
inline const QString venteDebut = QStringLiteral(
    R"(:local hh [/system clock get time]; :local an; :local mo; :if ([:pic $dd 4 5]="-") do={:set an [:pic $dd 0 4]; :set mo [:pic $dd 5 7];} else={:local mtab "janfebmaraprmayjunjulaugsepoctnovdec"; :local mi [:find $mtab [:pic $dd 0 3]]; :local mn (($mi / 3) + 1); :set mo [:tostr $mn]; :if ([:len $mo]=1) do={:set mo ("0" . $mo)}; :set an [:pic $dd 7 11];}; /system script add name="$dd-|-$hh-|-$u-|-)");
inline const QString venteApresPrix = QStringLiteral(R"(-|-$address-|-$mc2-|-)");
inline const QString venteApresValidite = QStringLiteral(R"(-|-)");
inline const QString venteFin =
    QStringLiteral(R"(-|-$c" owner=("$mo$an") source=$dd comment="mikhmon";)");
inline const QString verrouAppareil = QStringLiteral(
    R"(:local mc $"mac-address"; /ip hotspot user set mac-address=$mc [find where name=$u];)");
inline const QString surveillanceFonction = QStringLiteral(
    R"(:local hz do={:local an [:pic $1 0 4];:local mo [:pic $1 5 7];:local jo [:pic $1 8 10];:if ([:pic $1 4 5]!="-") do={:set an [:pic $1 7 11];:set mo [:pic [:tostr (101 + ([:find "janfebmaraprmayjunjulaugsepoctnovdec" [:pic $1 0 3]] / 3))] 1 3];:set jo [:pic $1 4 6]};:return [:tonum ($an . $mo . $jo . [:pic $2 0 2] . [:pic $2 3 5] . [:pic $2 6 8])]};)");
inline const QString surveillanceAvantNom = QStringLiteral(
    R"(:local mnt [$hz [/system clock get date] [/system clock get time]];:foreach i in=[/ip hotspot user find where profile=")");
inline const QString surveillanceApresNom = QStringLiteral(
    R"("] do={:local c [/ip hotspot user get $i comment];:local ld 0;:if ([:pic $c 4]="-" and [:pic $c 7]="-") do={:set ld 10};:if ([:pic $c 3]="/" and [:pic $c 6]="/") do={:set ld 11};:if ([:len $c]>15 and $ld>0) do={:local xp [$hz [:pic $c 0 $ld] [:pic $c ($ld + 1) ($ld + 9)]];:if ($xp<=$mnt) do={:local nm [/ip hotspot user get $i name];/ip hotspot active remove [find where user=$nm];)");
inline const QString actionAvertir = QStringLiteral(R"(/ip hotspot user set $i limit-uptime=1s)");
inline const QString actionSupprimer = QStringLiteral(R"(/ip hotspot user remove $i)");
inline const QString surveillanceFin = QStringLiteral(R"(;}}})");

// Un littéral entre guillemets d'un script, décodé comme RouterOS le lit.
struct Litteral {
    qsizetype position;
    QString texte;
};

// Parcourt un script comme RouterOS : les littéraux avec leurs échappements et leurs variables
// (remplacées par leur valeur donnée, sinon écrites ⟨nom⟩), et hors d'eux l'équilibre des (), []
// et {}. Rien quand le script ne se lirait pas, ou qu'un littéral ferait exécuter quelque chose
// (« $( », « $[ »).
inline std::optional<QList<Litteral>> lireScript(const QString& script,
                                                 const QHash<QString, QString>& variables = {})
{
    static const QHash<QChar, QChar> echappements = {
        {u'"', u'"'}, {u'\\', u'\\'}, {u'$', u'$'},  {u'?', u'?'},
        {u'_', u' '}, {u'n', u'\n'},  {u'r', u'\r'}, {u't', u'\t'},
    };
    const auto hexa = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); };
    const auto nomVariable = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    const QString ouvrants = QStringLiteral("([{");
    const QString fermants = QStringLiteral(")]}");

    QList<Litteral> litteraux;
    QString pile;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'"') {
            Litteral l{i, {}};
            for (++i;; ++i) {
                if (i >= n)
                    return std::nullopt;
                const QChar d = script[i];
                if (d == u'"')
                    break;
                if (d == u'\\') {
                    if (++i >= n)
                        return std::nullopt;
                    if (echappements.contains(script[i])) {
                        l.texte += echappements.value(script[i]);
                    } else if (i + 1 < n && hexa(script[i]) && hexa(script[i + 1])) {
                        l.texte += QChar(script.mid(i, 2).toUShort(nullptr, 16));
                        ++i;
                    } else {
                        return std::nullopt;
                    }
                } else if (d == u'$') {
                    qsizetype fin = i + 1;
                    while (fin < n && nomVariable(script[fin]))
                        ++fin;
                    if (fin == i + 1)
                        return std::nullopt;
                    const QString nom = script.mid(i + 1, fin - i - 1);
                    l.texte += variables.value(nom, u'⟨' + nom + u'⟩');
                    i = fin - 1;
                } else {
                    l.texte += d;
                }
            }
            litteraux.append(l);
        } else if (ouvrants.contains(c)) {
            pile += c;
        } else if (fermants.contains(c)) {
            if (pile.isEmpty() || ouvrants.indexOf(pile.back()) != fermants.indexOf(c))
                return std::nullopt;
            pile.chop(1);
        } else if (c == u'\\') {
            return std::nullopt;
        }
    }
    if (!pile.isEmpty())
        return std::nullopt;
    return litteraux;
}

// Le littéral qui suit immédiatement `avant` dans le script.
inline std::optional<QString> litteralApres(const QString& script, const QList<Litteral>& litteraux,
                                            const QString& avant)
{
    for (const Litteral& l : litteraux) {
        if (script.first(l.position).endsWith(avant))
            return l.texte;
    }
    return std::nullopt;
}

} // namespace scripts_attendus
