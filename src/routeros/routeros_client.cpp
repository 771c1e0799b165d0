#include "routeros_client.h"

#include "app/attendre_signal.h"
#include "app/store.h"
#include "erreurs.h"
#include "lecture_phrase.h"
#include "protocole.h"

#include <QCoroTimer>
#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

// Un routeur dont l'API-SSL n'a pas de certificat n'offre que des suites Diffie-Hellman anonymes
// (TLS 1.2) : elles sont ajoutées, après les suites ordinaires, pour ce seul socket. « -aNULL »
// et non « !aNULL », qui les exclurait pour de bon ; niveau de sécurité 0, sans quoi OpenSSL
// refuse toute suite anonyme.
const char* const suitesTls =
    "HIGH:-aNULL:ADH-AES256-GCM-SHA384:ADH-AES128-GCM-SHA256:ADH-AES256-SHA256:ADH-AES128-SHA256:"
    "ADH-AES256-SHA:ADH-AES128-SHA:@SECLEVEL=0";

// Un objet à attendre : l'établissement d'une connexion se termine par l'un de plusieurs
// signaux du socket.
class Attente : public QObject {
    Q_OBJECT
signals:
    void fini();
};

// Un message vide ne dirait rien à l'opérateur : il vaut un message absent.
QString texteOuDefaut(const Ligne& ligne, const char* nom, const char* defaut)
{
    const QString valeur = ligne.valeur(QString::fromLatin1(nom));
    return valeur.trimmed().isEmpty() ? QString::fromUtf8(defaut) : valeur;
}

Ligne ligneDe(const QStringList& phrase)
{
    Ligne ligne;
    for (qsizetype i = 1; i < phrase.size(); ++i) {
        if (auto a = protocole::attribut(phrase[i]))
            ligne.ajouter(std::move(a->first), std::move(a->second));
    }
    return ligne;
}

// La place, dans une rafale, de la phrase à laquelle cette réponse appartient ; -1 quand son
// étiquette n'est pas de la rafale.
qsizetype indiceEtiquete(const QStringList& phrase, quint64 premiere, int envoyees)
{
    for (qsizetype i = phrase.size() - 1; i > 0; --i) {
        if (!phrase[i].startsWith(u".tag="))
            continue;
        bool nombre = false;
        const quint64 etiquette = QStringView(phrase[i]).mid(5).toULongLong(&nombre);
        if (!nombre || etiquette < premiere || etiquette - premiere >= quint64(envoyees))
            return -1;
        return qsizetype(etiquette - premiere);
    }
    return -1;
}

// Construite hors des coroutines : g++ 12 refuse les listes de littéraux dans un co_await.
QStringList phraseLogin(const QString& utilisateur, const QString& champ, const QString& valeur)
{
    return {QStringLiteral("/login"), QStringLiteral("=name=") + utilisateur,
            u'=' + champ + u'=' + valeur};
}

// Ce qu'une phrase lue coûte en mémoire au-delà de ses mots (voir coutMot).
constexpr qsizetype coutPhrase = 64;

// Un pair qui n'en finit pas de répondre ne doit pas épuiser la mémoire : ce que coûte une
// réponse (ou une rafale) s'additionne phrase après phrase, et la connexion casse au-delà.
void compterReponse(qsizetype& taille, qsizetype max, const QStringList& phrase,
                    ByteReader& lecteur)
{
    taille += coutPhrase;
    for (const QString& mot : phrase)
        taille += coutMot + 2 * mot.size();
    if (taille > max)
        reponseTropGrande(lecteur);
}

} // namespace

RouterOsClient::RouterOsClient(QString hote, int port, bool tls, Store* store,
                               std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_hote(std::move(hote))
    , m_port(port)
    , m_tls(tls)
    , m_timeout(timeout)
    , m_store(store)
{
}

void RouterOsClient::limiterReponses(qsizetype octets) { m_tailleReponseMax = octets; }

RouterOsClient::~RouterOsClient()
{
    if (m_lecteur)
        m_lecteur->close();
}

std::unique_ptr<RouterOsClient> RouterOsClient::parRelais(FonctionCommande commande)
{
    auto client = std::make_unique<RouterOsClient>(QStringLiteral("distant"), 0, false);
    client->m_relaisCommande = std::move(commande);
    return client;
}

QStringList RouterOsClient::motsRequete(const QString& commande, const Requete& requete)
{
    QStringList mots{commande};
    if (!requete.props.isEmpty())
        mots.append(QStringLiteral("=.proplist=") + requete.props.join(u','));
    for (const auto& [nom, valeur] : requete.attrs)
        mots.append(u'=' + nom + u'=' + valeur);
    for (const auto& [nom, valeur] : requete.where)
        mots.append(u'?' + nom + u'=' + valeur);
    mots.append(requete.whereRaw);
    return mots;
}

QCoro::Task<> RouterOsClient::connect(QString utilisateur, QString motDePasse)
{
    m_utilisateur = std::move(utilisateur);
    m_motDePasse = std::move(motDePasse);
    if (estRelais()) {
        m_connecte = true;
        co_return;
    }
    // L'ouverture passe par la file, comme tout échange : elle ne se mêle à aucun autre.
    const FileAttente::Tour tour = co_await attendreSonTour();
    QPointer<RouterOsClient> garde(this);
    std::exception_ptr echec;
    try {
        co_await ouvrir();
        co_return;
    } catch (const ErreurTransport&) {
        echec = std::current_exception();
    }
    if (garde)
        co_await close();
    std::rethrow_exception(echec);
}

QCoro::Task<Resultat> RouterOsClient::query(QString commande, Requete requete)
{
    co_return co_await talk(motsRequete(commande, requete));
}

QCoro::Task<Resultat> RouterOsClient::talk(QStringList mots)
{
    if (estRelais())
        co_return co_await m_relaisCommande(std::move(mots));

    const FileAttente::Tour tour = co_await attendreSonTour();
    QPointer<RouterOsClient> garde(this);
    std::exception_ptr echec;
    try {
        co_return co_await echangeAvecReconnexion(std::move(mots));
    } catch (const ErreurTransport&) {
        echec = std::current_exception();
    }
    // Une connexion qui a failli ne sert plus : fermée tout de suite, pour que le routeur ne
    // garde rien en plan et que ce qu'il enverrait encore ne s'entasse pas ici.
    if (garde)
        co_await close();
    std::rethrow_exception(echec);
}

QCoro::Task<FileAttente::Tour> RouterOsClient::attendreSonTour()
{
    std::optional<FileAttente::Tour> tour = co_await m_file.attendreSonTour();
    if (!tour)
        throw ErreurTransport(QStringLiteral("Pas de connexion"));
    co_return std::move(*tour);
}

QCoro::Task<Resultat> RouterOsClient::echangeAvecReconnexion(QStringList mots)
{
    QPointer<RouterOsClient> garde(this);
    if (!m_socket || !m_connecte) {
        co_await ouvrir();
        co_return co_await echange(std::move(mots));
    }
    const quint64 fermetures = m_fermetures;
    try {
        co_return co_await echange(mots);
    } catch (const RouterOsException&) {
        throw;
    } catch (const ErreurTransport&) {
        // Fermée par son propriétaire pendant l'échange : on ne rouvre pas derrière lui.
        if (!garde || fermetures != m_fermetures)
            throw;
    }
    co_await ouvrir();
    co_return co_await echange(std::move(mots));
}

QCoro::Task<Resultat> RouterOsClient::echange(QStringList mots)
{
    if (!m_socket || !m_lecteur)
        throw ErreurTransport(QStringLiteral("Pas de connexion"));
    QPointer<RouterOsClient> garde(this);
    const std::shared_ptr<ByteReader> lecteur = m_lecteur;
    const qsizetype tailleMax = m_tailleReponseMax;
    m_socket->write(protocole::encoderPhrase(mots));

    Resultat resultat;
    qsizetype taille = 0;
    while (true) {
        const QStringList phrase = co_await lirePhrase(lecteur, tailleMax - taille);
        compterReponse(taille, tailleMax, phrase, *lecteur);
        if (phrase.isEmpty())
            continue;
        const QString& reponse = phrase.first();
        if (reponse == u"!re") {
            resultat.append(ligneDe(phrase));
            // Les grandes réponses se lisent sans figer l'interface.
            if (resultat.size() % 100 == 0) {
                co_await QCoro::sleepFor(std::chrono::milliseconds(0));
                if (!garde)
                    throw ErreurTransport(QStringLiteral("Pas de connexion"));
            }
        } else if (reponse == u"!done") {
            Ligne fin = ligneDe(phrase);
            if (!fin.estVide())
                resultat.append(std::move(fin));
            co_return resultat;
        } else if (reponse == u"!trap") {
            const QString message =
                texteOuDefaut(ligneDe(phrase), "message", "Le routeur a refusé la commande.");
            // Le refus se termine par son propre « !done » : il est lu pour que la réponse
            // suivante soit bien celle de la commande suivante.
            while (true) {
                const QStringList suite = co_await lirePhrase(lecteur, tailleMax - taille);
                compterReponse(taille, tailleMax, suite, *lecteur);
                if (!suite.isEmpty() && suite.first() == u"!done")
                    break;
            }
            throw RouterOsException(message);
        } else if (reponse == u"!fatal") {
            const QString message =
                texteOuDefaut(ligneDe(phrase), "message", "Le routeur a fermé la session.");
            if (garde)
                co_await close();
            throw RouterOsException(message);
        }
    }
}

QCoro::Task<RouterOsClient::Rafale> RouterOsClient::rafale(QList<QStringList> phrases, int fenetre,
                                                           SuiteRafale suite)
{
    const int total = static_cast<int>(phrases.size());
    fenetre = std::max(1, fenetre);
    Rafale rafale;
    rafale.reponses.resize(total);
    if (total == 0)
        co_return rafale;
    QPointer<RouterOsClient> garde(this);
    try {
        if (estRelais())
            throw ErreurTransport(QStringLiteral("Pas de connexion"));
        const FileAttente::Tour tour = co_await attendreSonTour();
        // Une connexion que le routeur a fermée pendant le silence (redémarrage, coupure) se
        // rouvre avant que rien ne parte : aucune phrase n'est encore en jeu.
        if (!m_socket || !m_connecte || m_socket->state() != QAbstractSocket::ConnectedState)
            co_await ouvrir();
        if (!garde)
            throw ErreurTransport(QStringLiteral("Pas de connexion"));

        const std::shared_ptr<ByteReader> lecteur = m_lecteur;
        const qsizetype tailleMax = m_tailleReponseMax;
        const quint64 premiere = m_etiquettes;
        m_etiquettes += quint64(total);
        // Le refus d'une phrase arrive avant son « !done », qui seul la termine.
        QList<bool> refusees(total, false);
        int envoyees = 0;
        int terminees = 0;
        int livrees = 0;
        qsizetype taille = 0;
        qsizetype lignesLues = 0;
        const auto envoyer = [&] {
            QByteArray paquet;
            while (envoyees < total && envoyees - terminees < fenetre) {
                QStringList& mots = phrases[envoyees];
                mots.append(QStringLiteral(".tag=") +
                            QString::number(premiere + quint64(envoyees)));
                paquet.append(protocole::encoderPhrase(mots));
                rafale.reponses[envoyees].etat = EtatPhrase::inconnue;
                ++envoyees;
            }
            if (!paquet.isEmpty())
                m_socket->write(paquet);
        };
        envoyer();
        while (terminees < envoyees) {
            const QStringList phrase = co_await lirePhrase(lecteur, tailleMax - taille);
            if (!garde)
                throw ErreurTransport(QStringLiteral("Pas de connexion"));
            compterReponse(taille, tailleMax, phrase, *lecteur);
            if (phrase.isEmpty())
                continue;
            const QString& reponse = phrase.first();
            if (reponse == u"!fatal") {
                const QString message =
                    texteOuDefaut(ligneDe(phrase), "message", "Le routeur a fermé la session.");
                co_await close();
                throw RouterOsException(message);
            }
            const qsizetype indice = indiceEtiquete(phrase, premiere, envoyees);
            // Une réponse sans étiquette de cette rafale, ou pour une phrase déjà terminée, ne
            // se rattache à rien.
            if (indice < 0 || rafale.reponses[indice].etat != EtatPhrase::inconnue)
                continue;
            ReponseRafale& cible = rafale.reponses[indice];
            if (reponse == u"!re") {
                cible.lignes.append(ligneDe(phrase));
                if (++lignesLues % 100 == 0) {
                    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
                    if (!garde)
                        throw ErreurTransport(QStringLiteral("Pas de connexion"));
                }
            } else if (reponse == u"!trap") {
                if (!refusees[indice])
                    cible.message = texteOuDefaut(ligneDe(phrase), "message",
                                                  "Le routeur a refusé la commande.");
                refusees[indice] = true;
            } else if (reponse == u"!done") {
                Ligne fin = ligneDe(phrase);
                if (!fin.estVide())
                    cible.lignes.append(std::move(fin));
                cible.etat = refusees[indice] ? EtatPhrase::refusee : EtatPhrase::faite;
                ++terminees;
                while (livrees < total && (rafale.reponses[livrees].etat == EtatPhrase::faite ||
                                           rafale.reponses[livrees].etat == EtatPhrase::refusee)) {
                    if (suite)
                        suite(livrees, rafale.reponses[livrees]);
                    ++livrees;
                }
                if (!garde)
                    throw ErreurTransport(QStringLiteral("Pas de connexion"));
                // La fenêtre se remplit par moitiés : des envois groupés plutôt qu'une
                // écriture par réponse.
                if (envoyees - terminees <= fenetre / 2)
                    envoyer();
            }
        }
    } catch (const std::exception& e) {
        rafale.coupure = texteErreur(e);
    }
    // Une connexion qui a lâché au milieu ne sert plus, même celle qui n'a pas fini de s'ouvrir :
    // le prochain appel en ouvre une autre.
    if (rafale.coupure && garde)
        co_await close();
    co_return rafale;
}

QCoro::Task<> RouterOsClient::ouvrir()
{
    if (!m_utilisateur || !m_motDePasse)
        throw ErreurTransport(QStringLiteral("Pas d'identifiants enregistrés"));
    QPointer<RouterOsClient> garde(this);
    co_await close();
    if (!garde)
        throw ErreurTransport(QStringLiteral("Pas de connexion"));

    std::unique_ptr<QAbstractSocket, SuppressionDifferee> socket;
    if (m_tls) {
        std::unique_ptr<QSslSocket, SuppressionDifferee> ssl(new QSslSocket);
        QSslConfiguration configuration = ssl->sslConfiguration();
        // Tout certificat est accepté (auto-signé, expiré, pour un autre nom) : c'est
        // l'empreinte retenue à la première connexion qui protège contre un imposteur.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        configuration.setBackendConfigurationOption("CipherString", QByteArray(suitesTls));
        ssl->setSslConfiguration(configuration);
        socket = std::move(ssl);
    } else {
        socket.reset(new QTcpSocket);
    }

    auto lecteur = std::make_shared<ByteReader>(m_timeout);
    ByteReader* l = lecteur.get();
    QAbstractSocket* s = socket.get();
    QObject::connect(s, &QIODevice::readyRead, l, [s, l] { l->add(s->readAll()); });
    QObject::connect(
        s, &QAbstractSocket::errorOccurred, l, [s, l] { l->fail(s->errorString()); },
        Qt::SingleShotConnection);
    QObject::connect(s, &QAbstractSocket::disconnected, l, &ByteReader::close);

    m_socket = std::move(socket);
    m_lecteur = std::move(lecteur);
    co_await etablir(s);
    if (!garde)
        throw ErreurTransport(QStringLiteral("Pas de connexion"));
    s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    verifierCertificat();
    co_await identifier();
    if (!garde)
        throw ErreurTransport(QStringLiteral("Pas de connexion"));
    retenirCertificat();
    m_connecte = true;
}

QCoro::Task<> RouterOsClient::etablir(QAbstractSocket* socket)
{
    Attente attente;
    bool etabli = false;
    QString erreur;
    auto* ssl = qobject_cast<QSslSocket*>(socket);
    if (ssl) {
        QObject::connect(ssl, &QSslSocket::encrypted, &attente, [&] {
            etabli = true;
            emit attente.fini();
        });
    } else {
        QObject::connect(socket, &QAbstractSocket::connected, &attente, [&] {
            etabli = true;
            emit attente.fini();
        });
    }
    QObject::connect(socket, &QAbstractSocket::errorOccurred, &attente, [&] {
        erreur = socket->errorString();
        emit attente.fini();
    });

    if (ssl)
        ssl->connectToHostEncrypted(m_hote, static_cast<quint16>(m_port));
    else
        socket->connectToHost(m_hote, static_cast<quint16>(m_port));

    QPointer<RouterOsClient> garde(this);
    const bool fin = co_await attendreSignal(&attente, &Attente::fini, m_timeout);
    if (!garde)
        throw ErreurTransport(QStringLiteral("Pas de connexion"));
    if (!fin || !etabli) {
        const QString message = fin ? erreur : QStringLiteral("Connection timed out");
        co_await close();
        throw ErreurTransport(message);
    }
}

QCoro::Task<> RouterOsClient::identifier()
{
    QPointer<RouterOsClient> garde(this);
    const QString utilisateur = *m_utilisateur;
    const QString motDePasse = *m_motDePasse;
    const Resultat reponse =
        co_await echange(phraseLogin(utilisateur, QStringLiteral("password"), motDePasse));
    if (!garde)
        throw ErreurTransport(QStringLiteral("Pas de connexion"));
    const QString ret = reponse.isEmpty() ? QString() : reponse.first().valeur(u"ret");
    if (ret.isEmpty())
        co_return;
    // Routeur d'avant 6.43 : il répond par un défi.
    co_await echange(phraseLogin(utilisateur, QStringLiteral("response"),
                                 protocole::reponseDefi(ret, motDePasse)));
}

RouterOsClient* exigerClient(const QPointer<RouterOsClient>& client)
{
    if (!client)
        throw ErreurTransport(QStringLiteral("Pas de connexion"));
    return client.data();
}

QString RouterOsClient::clePoste() const { return m_hote + u':' + QString::number(m_port); }

void RouterOsClient::verifierCertificat()
{
    m_empreinteVue.reset();
    auto* ssl = qobject_cast<QSslSocket*>(m_socket.get());
    if (!ssl)
        return;
    // Une session anonyme (Diffie-Hellman sans certificat) se compare comme un certificat : là
    // où un certificat est retenu, n'importe quelle machine du chemin recevrait sinon le mot de
    // passe en répondant sans certificat.
    const QSslCertificate certificat = ssl->peerCertificate();
    m_empreinteVue =
        certificat.isNull()
            ? CertificatChange::empreinteAnonyme
            : QString::fromLatin1(certificat.digest(QCryptographicHash::Sha256).toHex());
    if (!m_store)
        return;
    const std::optional<QString> retenue = m_store->empreinteCertificat(clePoste());
    if (retenue && *retenue != *m_empreinteVue) {
        const QString vue = *m_empreinteVue;
        m_socket->abort();
        m_lecteur->close();
        m_socket.reset();
        m_lecteur.reset();
        throw CertificatChange(clePoste(), vue);
    }
}

void RouterOsClient::retenirCertificat()
{
    // Une session anonyme n'est retenue que lorsque l'opérateur l'accepte à la place d'un
    // certificat : d'elle-même, elle ne prouve rien, et le certificat posé plus tard sur le
    // routeur doit être retenu sans alerte.
    if (m_store && m_empreinteVue && *m_empreinteVue != CertificatChange::empreinteAnonyme &&
        !m_store->empreinteCertificat(clePoste()))
        m_store->setEmpreinteCertificat(clePoste(), *m_empreinteVue);
}

QCoro::Task<> RouterOsClient::close()
{
    m_connecte = false;
    ++m_fermetures;
    auto socket = std::move(m_socket);
    std::shared_ptr<ByteReader> lecteur = std::move(m_lecteur);
    if (lecteur)
        lecteur->close();
    if (!socket)
        co_return;
    socket->disconnect();
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            co_await attendreSignal(socket.get(), &QAbstractSocket::disconnected,
                                    std::chrono::seconds(2));
    }
}

#include "routeros_client.moc"
