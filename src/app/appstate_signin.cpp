// Browser sign-in (authorisation code with PKCE through the velmoran: URL scheme), sign-up and
// sign-out.
#include "apimanager.h"
#include "appstate.h"
#include "environment.h"

#include <QPointer>

// Any change of the request clears the completing mark, so a later request's code can be
// completed.
void AppState::setWebSignInAuthReq(std::optional<WebSignInAuthReq> request)
{
    m_webSignInAuthReq = std::move(request);
    m_completingSignInState.clear();
    Q_EMIT webSignInAuthReqChanged();
}

void AppState::signIn()
{
    openURL(QUrl(startSignIn()));
}

QString AppState::startSignIn()
{
    // Each call creates a new request and replaces any pending one, so callbacks carrying the old
    // state are ignored.
    const WebSignInAuthReq request = WebSignInAuthReq::create();
    const QString authorizationURL = request.authorizationURLText(Environment::ssoBaseURL());
    qCInfo(lcApp).noquote() << "Sign-in URL:" << authorizationURL;
    setWebSignInAuthReq(request);
    return authorizationURL;
}

void AppState::cancelSignIn()
{
    setWebSignInAuthReq(std::nullopt);
}

QString AppState::signInURL() const
{
    return m_webSignInAuthReq ? m_webSignInAuthReq->authorizationURLText(Environment::ssoBaseURL())
                              : QString();
}

// Accepts only a velmoran URL whose state and code are present and whose state equals the pending
// request's state.
void AppState::handleCallbackURL(const QUrl &url)
{
    if (url.scheme() != QLatin1String("velmoran"))
        return;
    const std::optional<QString> state = firstQueryValue(url, QStringLiteral("state"));
    const std::optional<QString> code = firstQueryValue(url, QStringLiteral("code"));
    if (!state || !code || !m_webSignInAuthReq || m_webSignInAuthReq->state != *state)
        return;
    // A second callback for the same state, for example the link opened twice, is dropped while
    // the first is being completed.
    if (m_completingSignInState == *state)
        return;
    m_completingSignInState = *state;
    QPointer<AppState> self(this);
    // Errors are shown only if the state still exists; success and stale completions yield an
    // empty text.
    completeSignIn(*m_webSignInAuthReq, *code).then([self](const QString &error) {
        if (self && !error.isEmpty())
            self->showError(error);
    });
}

QCoro::Task<QString> AppState::completeSignIn(WebSignInAuthReq request, QString code)
{
    QPointer<AppState> self(this);
    // The state is copied before the request is moved into the exchange, so it can be compared
    // afterwards.
    const QString state = request.state;
    const auto user = co_await APIManager::shared().exchangeSignInCode(std::move(request), std::move(code));
    if (!self)
        co_return QString();
    // Cancelled, or replaced by a newer sign-in, while the code was being exchanged.
    if (!m_webSignInAuthReq || m_webSignInAuthReq->state != state)
        co_return QString();
    QString error;
    if (user) {
        updateUser(user.value());
        qCInfo(lcApp).noquote() << "Signed in:" << user.value().description();
    } else {
        error = user.error().description();
    }
    // The signal fires before the request is cleared; clearing also resets the completing mark.
    Q_EMIT signInFinished(state, error);
    setWebSignInAuthReq(std::nullopt);
    co_return error;
}

void AppState::signUp()
{
    openURL(QUrl(Environment::ssoBaseURL().toString() + QStringLiteral("/#/signup?uri=") +
                 Environment::consoleBaseURL().toString()));
}

// The user is cleared only after the service confirms; on failure the error text is returned and
// the user stays signed in.
QCoro::Task<Result<Success, QString>> AppState::signOut(User user)
{
    QPointer<AppState> self(this);
    const auto result = co_await APIManager::shared().requestSignOut(std::move(user));
    if (!result)
        co_return result.error().description();
    if (self)
        clearUser();
    co_return Success();
}

void AppState::signOutCurrentUser()
{
    // Without a signed-in user there is nothing to sign out.
    if (!m_user)
        return;
    QPointer<AppState> self(this);
    signOut(*m_user).then([self](const Result<Success, QString> &signedOut) {
        if (self && !signedOut)
            self->showError(signedOut.error());
    });
}
