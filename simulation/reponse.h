#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Les phrases qu'un ordre reçoit en réponse, produites une à une au fil de l'envoi : une
// lecture de vingt mille lignes part sans que toutes soient construites d'avance.
class Reponse {
public:
    // Les mots d'une ligne « !re » (sans le mot de réponse), ou rien quand il n'y en a plus.
    using Lignes = std::function<std::optional<QStringList>()>;

    static Reponse faite(QStringList attributs = {});
    // Un « !trap » par message, puis « !done », comme RouterOS refuse un ordre.
    static Reponse refus(const QStringList& messages);
    // Des lignes puis « !done » ; avec signalerVide, « !empty » d'abord quand il n'y en a aucune.
    static Reponse lignes(Lignes lignes, bool signalerVide);
    // La raison suit « !fatal » comme un mot nu ; la session est fermée ensuite.
    static Reponse fatale(const QString& raison);

    // Chaque phrase portera « .tag= » suivi de cette étiquette, quand elle n'est pas vide.
    void etiqueter(const QString& etiquette) { m_etiquette = etiquette; }
    std::optional<QStringList> suivante();
    bool fermeLaSession() const { return m_fatale; }

private:
    Lignes m_lignes;
    bool m_signalerVide = false;
    bool m_aDesLignes = false;
    QList<QStringList> m_fin;
    qsizetype m_position = 0;
    QString m_etiquette;
    bool m_fatale = false;
};
