#include "progression.h"

#include "routeros/routeros_commands.h"

#include <QPointer>

QCoro::Task<BilanLot> Progression::executerAvecProgres(RouterOsClient* client,
                                                       QList<QStringList> phrases, QString titre)
{
    if (phrases.isEmpty())
        co_return BilanLot();
    QPointer<Progression> garde(this);
    m_titre = std::move(titre);
    m_total = static_cast<int>(phrases.size());
    poser(true, 0);

    // Fermée d'abord, le bilan ensuite, même si la tâche s'interrompt en route.
    struct Fermeture {
        QPointer<Progression> progression;
        ~Fermeture()
        {
            if (progression)
                progression->poser(false, progression->m_fait);
        }
    } fermeture{garde};

    // Nommée hors du co_await : g++ 12 détruit deux fois une lambda temporaire qui y est écrite.
    std::function<void(int)> suivre = [garde](int fait) {
        if (garde)
            garde->poser(true, fait);
    };
    co_return co_await RouterOsCommands::executerLot(client, std::move(phrases), std::move(suivre));
}

void Progression::poser(bool actif, int fait)
{
    m_actif = actif;
    m_fait = fait;
    emit changed();
}
