#pragma once

#include "distant.h"
#include "sites/routeur.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class Donnees;
class RouterOsClient;

// Ce que les deux écrans de l'accès à distance partagent : la zone ouverte, l'enrôlement du
// routeur auprès du relais avec la question de la reprise, et la référence rangée dans la zone.
class ControleurDistant : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)

public:
    // Un routeur enrôlé : sa référence au relais et ce que le relais a répondu.
    struct Inscription {
        QString reference;
        Enrolement enrolement;
    };

    explicit ControleurDistant(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);

    // La réponse de l'opérateur à la question de la reprise (« Reprendre » : vrai).
    Q_INVOKABLE void repondreReprise(bool reprendre);

signals:
    void donneesChanged();
    // Un autre compte tient le routeur : la vue pose la question, puis appelle repondreReprise.
    void repriseDemandee(const QString& email);
    void repriseRepondue();

protected:
    // La question est posée (vrai), puis l'opérateur a accepté la reprise (faux) : l'écran
    // montre l'attente de la question ou la reprise.
    virtual void questionReprise(bool posee) = 0;

    // Référence, propriétaire, question de la reprise s'il le faut, puis enrôlement. Rien quand
    // l'opérateur refuse la reprise ou quand l'écran est parti avant sa réponse. Lève l'erreur
    // du service. Ne touche plus à l'écran une fois la question passée : l'appelant vérifie
    // qu'il est encore là.
    QCoro::Task<std::optional<Inscription>> enroler(Routeur zone, QString serie,
                                                    QString clePublique);

    // Range la référence (ou son absence) dans la zone telle qu'elle est rangée maintenant, ce
    // qui la sauvegarde aussi sur le compte ; une zone supprimée entre-temps le reste.
    static QCoro::Task<> retenirReference(QString idZone, std::optional<QString> reference);

private:
    QPointer<Donnees> m_donnees;
    bool m_reprendre = false;
};
