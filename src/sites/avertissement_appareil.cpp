#include "avertissement_appareil.h"

#include <QStringList>

namespace {

// L'API écrit les drapeaux « true »/« false », la console « yes »/« no » : les deux se lisent.
bool coupe(const Ligne& modeAppareil, QStringView fonction)
{
    const QString drapeau = modeAppareil.valeur(fonction);
    return drapeau == u"false" || drapeau == u"no";
}

} // namespace

QString avertissementModeAppareil(const Ligne& modeAppareil)
{
    QStringList coupees;
    QStringList effets;
    QStringList drapeaux;
    if (coupe(modeAppareil, u"scheduler")) {
        coupees.append(QStringLiteral("le planificateur"));
        effets.append(QStringLiteral("les tickets n'expireront jamais"));
        drapeaux.append(QStringLiteral("scheduler=yes"));
    }
    if (coupe(modeAppareil, u"hotspot")) {
        coupees.append(QStringLiteral("le hotspot"));
        effets.append(QStringLiteral("aucun client ne peut se connecter"));
        drapeaux.append(QStringLiteral("hotspot=yes"));
    }
    if (coupees.isEmpty())
        return {};
    const QString mode = modeAppareil.valeur(u"mode");
    const QString nomMode = mode.isEmpty() ? QString() : QStringLiteral(" « %1 »").arg(mode);
    // Le changement ne se fait pas à distance : le routeur attend qu'on appuie sur son bouton, ou
    // qu'on le débranche, dans les cinq minutes.
    return QStringLiteral("Le mode d'appareil%1 de ce routeur coupe %2 : %3. Pour le changer, "
                          "lancez « /system/device-mode/update %4 » dans le terminal du "
                          "routeur, puis, dans les 5 minutes, appuyez sur son bouton reset ou "
                          "mode, ou débranchez-le.")
        .arg(nomMode, coupees.join(QStringLiteral(" et ")), effets.join(QStringLiteral(" et ")),
             drapeaux.join(u' '));
}
