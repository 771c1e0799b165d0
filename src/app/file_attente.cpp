#include "file_attente.h"

#include "attendre_signal.h"

#include <QTimer>

FileAttente::Tour::~Tour()
{
    if (!m_file)
        return;
    ++m_file->m_numeroServi;
    // Le suivant repart depuis la boucle d'événements, pas du milieu de la fin de ce travail.
    QTimer::singleShot(0, m_file, [file = m_file] { emit file->tourSuivant(); });
}

QCoro::Task<std::optional<FileAttente::Tour>> FileAttente::attendreSonTour()
{
    const quint64 numero = m_numerosDonnes++;
    QPointer<FileAttente> garde(this);
    while (m_numeroServi != numero) {
        co_await attendreSignal(this, &FileAttente::tourSuivant);
        if (!garde)
            co_return std::optional<Tour>();
    }
    // Construit sur place : un tour ne se copie ni ne se réaffecte.
    co_return std::optional<Tour>(std::in_place, this);
}
