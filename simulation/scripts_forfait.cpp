#include "scripts_forfait.h"

QString scriptConnexion(const Forfait& f)
{
    // « remc » et « ntfc » enregistrent la vente à la première connexion.
    const bool enregistre = f.mode.endsWith(u'c');
    const QString prix = QString::number(f.prix);
    QString script = QStringLiteral(R"(:put (",)") + f.mode + u',' + prix + u',' + f.validite +
                     u',' + prix + QStringLiteral(",,") +
                     (f.verrouMac ? QStringLiteral("Enable") : QStringLiteral("Disable")) + u',' +
                     f.volume + QStringLiteral(R"(,");)");
    script += QStringLiteral(
        R"( {:local u $user;:local c [/ip hotspot user get [/ip hotspot user find where name=$u] comment];:local t2 [:pic $c 0 2];:if ($t2="vc" or $t2="up" or $c="") do={:local dd [/system clock get date];:local lot "";:local p1 [:find $c "-" 0];:if ($p1>0) do={:local p2 [:find $c "-" ($p1+1)];:if ($p2>0) do={:local p3 [:find $c "-" ($p2+1)];:if ($p3>0) do={:set lot [:pic $c ($p3+1) [:len $c]]};};};:local sfx "";:if ([:len $lot]>0 and $lot!="vc" and $lot!="up") do={:set sfx ("|" . $lot)};)");
    if (enregistre)
        script += QStringLiteral(R"(:local mc2 $"mac-address";)");
    script +=
        QStringLiteral(R"(/system scheduler add name="xp-$u" start-date=$dd interval=)") +
        f.validite +
        QStringLiteral(
            R"( disabled=no;:delay 4s;:local nr [/system scheduler get [find where name="xp-$u"] next-run];/system scheduler remove [find where name="xp-$u"];:if ([:len $nr]>15) do={/ip hotspot user set comment=($nr . $sfx) [find where name=$u]} else={:if ([:len $nr]=8) do={/ip hotspot user set comment=($dd . " " . $nr . $sfx) [find where name=$u]}};)");
    if (enregistre)
        script +=
            QStringLiteral(
                R"(:local hh [/system clock get time]; :local an; :local mo; :if ([:pic $dd 4 5]="-") do={:set an [:pic $dd 0 4]; :set mo [:pic $dd 5 7];} else={:local mtab "janfebmaraprmayjunjulaugsepoctnovdec"; :local mi [:find $mtab [:pic $dd 0 3]]; :local mn (($mi / 3) + 1); :set mo [:tostr $mn]; :if ([:len $mo]=1) do={:set mo ("0" . $mo)}; :set an [:pic $dd 7 11];}; /system script add name="$dd-|-$hh-|-$u-|-)") +
            prix + QStringLiteral(R"(-|-$address-|-$mc2-|-)") + f.validite + QStringLiteral("-|-") +
            f.nom + QStringLiteral(R"(-|-$c" owner=("$mo$an") source=$dd comment="mikhmon";)");
    if (f.verrouMac)
        script += QStringLiteral(
            R"(:local mc $"mac-address"; /ip hotspot user set mac-address=$mc [find where name=$u];)");
    return script + QStringLiteral("}}");
}

QString scriptSurveillance(const Forfait& f)
{
    const QString action = f.mode.startsWith(u"ntf")
                               ? QStringLiteral("/ip hotspot user set $i limit-uptime=1s")
                               : QStringLiteral("/ip hotspot user remove $i");
    return QStringLiteral(
               R"(:local hz do={:return [:tonum ([:pic $1 0 4].[:pic $1 5 7].[:pic $1 8 10].[:pic $2 0 2].[:pic $2 3 5].[:pic $2 6 8])]};:local mnt [$hz [/system clock get date] [/system clock get time]];:foreach i in=[/ip hotspot user find where profile=")") +
           f.nom +
           QStringLiteral(
               R"("] do={:local c [/ip hotspot user get $i comment];:if ([:len $c]>15 and [:pic $c 4]="-" and [:pic $c 7]="-") do={:local xp [$hz [:pic $c 0 10] [:pic $c 11 19]];:if ($xp<=$mnt) do={:local nm [/ip hotspot user get $i name];/ip hotspot active remove [find where user=$nm];)") +
           action + QStringLiteral(";}}}");
}
