#pragma once

// Des scripts écrits comme ceux que les gestionnaires de tickets en PHP installent sur les routeurs
// de nos opérateurs : le routeur simulé doit les faire tourner comme un vrai RouterOS. Ils datent
// à la manière de RouterOS 6 (« jun/02/2024 23:10:00 »), quelle que soit la version du routeur.
//
// Ces textes sont ici et non dans le programme de test : moc ne sait pas lire les chaînes brutes
// qui contiennent un nombre impair de guillemets.

#include <QString>

namespace scripts_gestionnaires {

// Le script de connexion d'un profil de trois jours : à la première connexion, le commentaire du
// ticket reçoit sa date de fin, calculée mois par mois (années bissextiles comprises).
inline const QString connexionTroisJours = QStringLiteral(R"(
:local months ("jan","feb","mar","apr","may","jun","jul","aug","sep","oct","nov","dec")
:local dim {31;28;31;30;31;30;31;31;30;31;30;31}
:local date [/system clock get date]
:local time [/system clock get time]
:local d
:local m
:local y
:if ([:pick $date 4 5] = "-") do={
	:set y [:tonum [:pick $date 0 4]]
	:set m ([:tonum [:pick $date 5 7]] - 1)
	:set d [:tonum [:pick $date 8 10]]
} else={
	:set m [:find $months [:pick $date 0 3]]
	:set d [:tonum [:pick $date 4 6]]
	:set y [:tonum [:pick $date 7 11]]
}
:set d ($d + 3)
:local max [:pick $dim $m]
:if ($m = 1 && $y % 4 = 0) do={ :set max 29 }
:if ($d > $max) do={
	:set d ($d - $max)
	:set m ($m + 1)
	:if ($m = 12) do={ :set m 0; :set y ($y + 1) }
}
:local dd [tostr $d]
:if ([len $dd] = 1) do={ :set dd ("0" . $dd) }
:local expire ([pick $months $m] . "/" . $dd . "/" . $y . " " . $time)
:local u [/ip hotspot user find where name=$user]
:if ([/ip hotspot user get $u comment] = "") do={
	/ip hotspot user set $u comment=$expire disable=no
	:log info ("login " . $user . " expire " . $expire)
}
)");

// La surveillance du planificateur : les tickets datés dont la date est passée partent, avec
// leur session.
inline const QString surveillance = QStringLiteral(R"(
:local stamp do={
	:local months {"jan";"feb";"mar";"apr";"may";"jun";"jul";"aug";"sep";"oct";"nov";"dec"}
	:local m ([:find $months [:pick $1 0 3]] + 1)
	:return ([:tonum [:pick $1 7 11]] * 10000000000 + $m * 100000000 + [:tonum [:pick $1 4 6]] * 1000000 + [:tonum ([:pick $1 12 14] . [:pick $1 15 17] . [:pick $1 18 20])])
}
:local months ("jan","feb","mar","apr","may","jun","jul","aug","sep","oct","nov","dec")
:local date [/system clock get date]
:if ([:pick $date 4 5] = "-") do={
	:set date ([:pick $months ([:tonum [:pick $date 5 7]] - 1)] . "/" . [:pick $date 8 10] . "/" . [:pick $date 0 4])
}
:local now [$stamp ($date . " " . [/system clock get time])]
:foreach i in [/ip hotspot user find where comment~"/"] do={
	:local name [/ip hotspot user get $i name]
	:if ([$stamp [/ip hotspot user get $i comment]] <= $now) do={
		/ip hotspot active remove [find where user=$name]
		/ip hotspot user remove $i
		:log info ("expired " . $name)
	}
}
)");

// La remise à zéro quotidienne des tickets « daily » : durée et volume repartent de rien.
inline const QString remiseAZero = QStringLiteral(R"(
:local n 0
:foreach u in [/ip hotspot user find where comment~"^daily"] do={
	/ip hotspot user reset-counters numbers=$u
	:set n ($n + 1)
}
:log info ("reset " . $n . " users")
)");

} // namespace scripts_gestionnaires
