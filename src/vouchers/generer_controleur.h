#pragma once

#include "app/modele_lignes.h"
#include "hotspot/forfait.h"
#include "modele_ticket.h"
#include "routeros/bilan_lot.h"
#include "ticket_imprime.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

class Donnees;
class QRandomGenerator;

// Le générateur d'un lot de tickets : forfait, nombre, vendeur, nom du lot, options du code, puis
// l'envoi au routeur de la zone et les tickets créés. Entrée : les données de la zone ouverte.
// Les options avancées sont retenues par zone et par forfait.
class GenererControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(QVariantList forfaits READ forfaitsQml NOTIFY forfaitsChanged)
    Q_PROPERTY(QString forfait READ forfait WRITE choisirForfait NOTIFY formulaireChanged)
    Q_PROPERTY(int nombre READ nombre WRITE setNombre NOTIFY formulaireChanged)
    Q_PROPERTY(int nombreMax READ nombreMax NOTIFY formulaireChanged)
    Q_PROPERTY(int feuilles READ feuilles NOTIFY formulaireChanged)
    // Le modèle de la zone est un ticket de caisse : une page par ticket, pas de feuille A4.
    Q_PROPERTY(bool enRouleau READ enRouleau NOTIFY formulaireChanged)
    Q_PROPERTY(QStringList vendeurs READ vendeurs NOTIFY vendeursChanged)
    Q_PROPERTY(QString vendeur READ vendeur WRITE choisirVendeur NOTIFY formulaireChanged)
    Q_PROPERTY(
        QString nouveauVendeur READ nouveauVendeur WRITE setNouveauVendeur NOTIFY formulaireChanged)
    Q_PROPERTY(QString nomLot READ nomLot WRITE setNomLot NOTIFY formulaireChanged)
    Q_PROPERTY(int longueur READ longueur WRITE setLongueur NOTIFY formulaireChanged)
    Q_PROPERTY(int typeCode READ typeCode WRITE setTypeCode NOTIFY formulaireChanged)
    Q_PROPERTY(QString prefixe READ prefixe WRITE setPrefixe NOTIFY formulaireChanged)
    Q_PROPERTY(bool enCours READ enCours NOTIFY lancementChanged)
    Q_PROPERTY(int fait READ fait NOTIFY lancementChanged)
    Q_PROPERTY(QString erreur READ erreur NOTIFY lancementChanged)
    Q_PROPERTY(int nombreCrees READ nombreCrees NOTIFY lancementChanged)
    Q_PROPERTY(int feuillesResultat READ feuillesResultat NOTIFY lancementChanged)
    Q_PROPERTY(QString codesCopies READ codesCopies NOTIFY lancementChanged)
    Q_PROPERTY(ModeleLignes* resultat READ resultat CONSTANT)

public:
    enum class TypeCode { chiffres, lettres, melange };
    Q_ENUM(TypeCode)

    // Le tirage d'un code libre renonce après tant d'essais.
    static constexpr int tiragesMax = 500;

    explicit GenererControleur(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    // L'heure des noms de lot proposés ; celle de la machine sans autre choix.
    void setHorloge(std::function<QDateTime()> horloge) { m_horloge = std::move(horloge); }

    const QList<Forfait>& listeForfaits() const { return m_forfaits; }
    QString forfait() const { return m_forfait ? m_forfait->nom : QString(); }
    void choisirForfait(const QString& nom);
    int nombre() const { return m_nombre; }
    void setNombre(int nombre);
    int nombreMax() const;
    int feuilles() const { return feuillesPour(m_nombre); }
    bool enRouleau() const;
    QStringList vendeurs() const { return m_vendeurs; }
    QString vendeur() const { return m_vendeur; }
    void choisirVendeur(const QString& nom);
    QString nouveauVendeur() const { return m_nouveauVendeur; }
    void setNouveauVendeur(const QString& texte);
    QString nomLot() const { return m_nomLot; }
    void setNomLot(const QString& texte);
    bool nomLotEditeMain() const { return m_nomLotEditeMain; }
    int longueur() const { return m_longueur; }
    void setLongueur(int longueur);
    int typeCode() const { return static_cast<int>(m_typeCode); }
    void setTypeCode(int indice);
    QString prefixe() const { return m_prefixe; }
    void setPrefixe(const QString& texte);

    bool enCours() const { return m_enCours; }
    int fait() const { return m_fait; }
    QString erreur() const { return m_erreur; }
    const QList<TicketImprime>& tickets() const { return m_tickets; }
    int nombreCrees() const { return static_cast<int>(m_tickets.size()); }
    int feuillesResultat() const { return feuillesPour(nombreCrees()); }
    // Les codes créés, un par ligne, sans retour final.
    QString codesCopies() const;
    ModeleLignes* resultat() { return &m_resultat; }

    // Vide sans forfait choisi.
    QString nomLotPropose() const;
    static QString alphabet(TypeCode type);
    // Le préfixe nettoyé suivi de « longueur » caractères tirés dans l'alphabet du type.
    static QString genererCode(const QString& prefixe, int longueur, TypeCode type,
                               QRandomGenerator& aleas);

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void proposerLot();
    Q_INVOKABLE void restaurer();
    Q_INVOKABLE void memoriser();
    Q_INVOKABLE void creerVendeur();
    Q_INVOKABLE void lancer();
    // Le document du lot créé, rendu par documentPret.
    Q_INVOKABLE void pdf();

    // Les tâches elles-mêmes, que les tests attendent.
    QCoro::Task<> chargerVendeurs();
    QCoro::Task<> ajouterVendeur();
    QCoro::Task<> executer();

signals:
    void donneesChanged();
    void forfaitsChanged();
    void formulaireChanged();
    void vendeursChanged();
    void lancementChanged();
    void documentPret(const QByteArray& document, const QString& nomFichier, int nombreTickets);

private:
    QVariantList forfaitsQml() const;
    void relireForfaits();
    ModeleTicket modele() const;
    int feuillesPour(int tickets) const;
    QString cleReglages() const;
    void poserNomLot(const QString& texte);
    // Après un échec : les tickets que le routeur a gardés, relus sur lui (par le relais, la
    // fin d'un paquet passe même après un refus).
    QCoro::Task<> garderTicketsAcceptes(BilanLot bilan);
    void finirLancement(QList<TicketImprime> tickets, QString erreur);

    QPointer<Donnees> m_donnees;
    std::function<QDateTime()> m_horloge;
    QList<Forfait> m_forfaits;
    std::optional<Forfait> m_forfait;
    int m_nombre = 45;
    QStringList m_vendeurs;
    QString m_vendeur;
    QString m_nouveauVendeur;
    QString m_nomLot;
    bool m_nomLotEditeMain = false;
    int m_longueur = 6;
    TypeCode m_typeCode = TypeCode::chiffres;
    QString m_prefixe;

    bool m_enCours = false;
    int m_fait = 0;
    QString m_erreur;
    // Le lot qui part : ses tickets et leurs commentaires, dans l'ordre des phrases.
    QList<TicketImprime> m_lot;
    QStringList m_commentaires;
    QList<TicketImprime> m_tickets;
    ModeleLignes m_resultat;
};
