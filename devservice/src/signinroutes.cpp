// Sign-in service: the browser pages (authorise and sign-up), the approval that redirects to
// the velmoran: scheme with a single-use code, the token endpoint that checks the client and
// the PKCE S256 proof, and sign-out. Codes live in state()["sign_in_codes"], issued tokens in
// state()["tokens"]; state()["sign_in_code_lifetime_ms"] shortens the code lifetime for tests.
#include "devservice.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

namespace
{

// Used when state() holds no "sign_in_code_lifetime_ms".
constexpr qint64 defaultCodeLifetimeMs = 5 * 60 * 1000;

QString randomHex(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    // Each byte gives two hex characters, so randomHex(16) makes a 32-character code and
    // randomHex(32) a 64-character token.
    QRandomGenerator::system()->generate(data.begin(), data.end());
    return QString::fromLatin1(data.toHex());
}

// A URL-encoded form body, with "+" read as a blank the way browsers write it.
QUrlQuery formFields(const QByteArray &body)
{
    QByteArray text = body;
    // QUrlQuery does not read "+" as a blank, so it is rewritten before decoding; "a+b%2Bc"
    // becomes "a b+c", and an encoded plus stays a plus.
    text.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(text));
}

std::string field(const QUrlQuery &form, const char *name)
{
    // A missing field gives an empty string.
    return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded).toStdString();
}

DevResponse html(int status, const QString &body)
{
    return {status, body.toUtf8(), "text/html; charset=utf-8"};
}

DevResponse formError(const QString &message)
{
    // The message is HTML-escaped before it goes into the page, which is sent with status 400.
    return html(400, QStringLiteral("<!doctype html><title>Sign-in error</title><p>") +
                         message.toHtmlEscaped() + QStringLiteral("</p>"));
}

bool isRegisteredRedirect(const QUrl &uri)
{
    // The redirect must be exactly the velmoran scheme with one of the two built-in hosts and
    // nothing after it; a path such as "/cb", a query or a fragment fails.
    const QStringList hosts{QStringLiteral(VELMORAN_DEV_WEB_HOST), QStringLiteral(VELMORAN_PRO_WEB_HOST)};
    return uri.isValid() && uri.scheme() == QLatin1String("velmoran") && hosts.contains(uri.host()) &&
           uri.path().isEmpty() && !uri.hasQuery() && !uri.hasFragment();
}

bool isChallenge(const std::string &challenge)
{
    // 43 base64url characters without padding is the length of an encoded 32-byte SHA-256 digest,
    // the form s256 produces.
    static const QRegularExpression base64url(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    return base64url.match(QString::fromStdString(challenge)).hasMatch();
}

std::string s256(const std::string &verifier)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256);
    // URL-safe and without "=", so the result has the same 43-character form isChallenge accepts
    // and compares as a plain string.
    return digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

const nlohmann::json *userByEmail(const nlohmann::json &state, const std::string &email)
{
    for (const auto &user : state["users"]) {
        // Matching is exact and case-sensitive; the first user with that e-mail wins, and a user
        // without one compares as an empty string.
        if (user.value("email", "") == email)
            return &user;
    }
    return nullptr;
}

QString userOptions(const nlohmann::json &state)
{
    QString options;
    for (const auto &user : state["users"]) {
        // The escaped address serves both as the submitted value and as the visible label.
        const QString email = QString::fromStdString(user.value("email", "")).toHtmlEscaped();
        options += QStringLiteral("<option value=\"%1\">%1</option>").arg(email);
    }
    return options;
}

// One page for both routes of the fragment: "#/authorize?..." and "#/signup?uri=...". The
// script copies the fragment's query into the forms and shows the client id as text.
QString signInPage(const nlohmann::json &state)
{
    // The fragment never reaches the server, so this page is served at "/" and the script picks
    // the section; %1 is filled with the account options.
    return QStringLiteral(R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Velmoran sign-in</title></head>
<body>
<section id="authorize" hidden>
  <h1>Sign in to Velmoran</h1>
  <p>Application: <strong id="client"></strong></p>
  <form id="approve" method="post" action="/api/v1/session/oauth2/approve">
    <label>Account <select name="email">%1</select></label>
    <input type="hidden" name="redirect_uri"><input type="hidden" name="client_id">
    <input type="hidden" name="code_challenge_method"><input type="hidden" name="code_challenge">
    <input type="hidden" name="state">
    <button type="submit">Approve</button>
  </form>
</section>
<section id="signup" hidden>
  <h1>Create a Velmoran account</h1>
  <form method="post" action="/api/v1/session/sign_up">
    <label>E-mail <input type="email" name="email" required></label>
    <input type="hidden" name="uri">
    <button type="submit">Sign up</button>
  </form>
</section>
<script>
  const hash = location.hash;
  const route = hash.startsWith("#/authorize?") ? "authorize" : hash.startsWith("#/signup?") ? "signup" : "";
  if (route) {
    const params = new URLSearchParams(hash.slice(hash.indexOf("?") + 1));
    const section = document.getElementById(route);
    section.hidden = false;
    for (const input of section.querySelectorAll("input[type=hidden]"))
      input.value = params.get(input.name) || "";
    if (route === "authorize")
      document.getElementById("client").textContent = params.get("client_id") || "";
  }
</script>
</body></html>
)")
        .arg(userOptions(state));
}

DevResponse approve(DevService &service, const DevRequest &request)
{
    const QUrlQuery form = formFields(request.body);
    // StrictMode leaves a malformed address invalid, which isRegisteredRedirect then rejects.
    const QUrl redirect(QString::fromStdString(field(form, "redirect_uri")), QUrl::StrictMode);
    const std::string state = field(form, "state");
    const std::string challenge = field(form, "code_challenge");
    // Checks run in this order and the first failure answers with a 400 page; no code is stored
    // unless all of them pass.
    if (field(form, "client_id") != VELMORAN_CLIENT_ID)
        return formError(QStringLiteral("Unknown application."));
    if (!isRegisteredRedirect(redirect))
        return formError(QStringLiteral("The redirect address is not registered for this application."));
    // Only the exact method "S256" is accepted, so "plain" or an empty method is rejected.
    if (field(form, "code_challenge_method") != "S256" || !isChallenge(challenge))
        return formError(QStringLiteral("A code challenge with the method S256 is required."));
    if (state.empty())
        return formError(QStringLiteral("The state is missing."));
    const nlohmann::json *user = userByEmail(service.state(), field(form, "email"));
    if (!user)
        return formError(QStringLiteral("Unknown account."));

    const QString code = randomHex(16);
    // With a lifetime of 1000, the code expires one second after approval.
    const qint64 lifetime = service.state().value("sign_in_code_lifetime_ms", defaultCodeLifetimeMs);
    // operator[] creates "sign_in_codes" when absent; the code is the key and the grant keeps the
    // user id and the challenge for exchangeToken.
    service.state()["sign_in_codes"][code.toStdString()] = {
        {"user_id", (*user)["id"]},
        {"challenge", challenge},
        {"expires_at", QDateTime::currentMSecsSinceEpoch() + lifetime},
    };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("state"), QString::fromStdString(state));
    query.addQueryItem(QStringLiteral("code"), code);
    // The registered redirect has no query, so setQuery loses nothing; the target is the redirect
    // followed by "?state=...&code=...".
    QUrl target = redirect;
    target.setQuery(query);
    // 303 with an empty page, so the browser follows the Location with a GET to the velmoran
    // scheme.
    DevResponse response = html(303, QString());
    response.headers.append({"Location", target.toEncoded()});
    return response;
}

// Every code is used up by the first exchange attempt, successful or not.
DevResponse exchangeToken(DevService &service, const DevRequest &request)
{
    // Unlike the browser routes, this endpoint reads a JSON body.
    const nlohmann::json body = request.json();
    if (!body.is_object() || !body.contains("code") || !body["code"].is_string())
        return DevService::failure(40001, QStringLiteral("Invalid request"));
    auto &codes = service.state()["sign_in_codes"];
    const std::string code = body["code"].get<std::string>();
    if (!codes.is_object() || !codes.contains(code))
        return DevService::failure(40002, QStringLiteral("Invalid code"));
    // The grant is copied because the erase below would invalidate a reference.
    const nlohmann::json grant = codes[code];
    codes.erase(code);
    // The comparison is strict, so a code whose expires_at equals the current millisecond still
    // counts as valid.
    if (grant["expires_at"].get<qint64>() < QDateTime::currentMSecsSinceEpoch())
        return DevService::failure(40003, QStringLiteral("Code expired"));
    // The client is checked only after the code lookup, so an unknown code gets 40002 even when
    // the client is also wrong.
    if (body.value("client_id", "") != VELMORAN_CLIENT_ID)
        return DevService::failure(40004, QStringLiteral("Invalid client"));
    const nlohmann::json verifier = body.value("code_verifier", nlohmann::json());
    // A missing or non-string verifier gives 40005, just as a verifier whose hash differs from the
    // stored challenge does.
    if (!verifier.is_string() || s256(verifier.get<std::string>()) != grant["challenge"].get<std::string>())
        return DevService::failure(40005, QStringLiteral("Invalid code verifier"));

    const QString token = randomHex(32);
    // The new token maps to the user id, which userForToken reads back.
    service.state()["tokens"][token.toStdString()] = grant["user_id"];
    return DevService::envelope({{"access_token", token.toStdString()}});
}

DevResponse signOut(DevService &service, const DevRequest &request)
{
    const std::string token = request.bearerToken().toStdString();
    auto &tokens = service.state()["tokens"];
    // Unauthorized is reported only in the envelope code; the HTTP status stays 200.
    if (token.empty() || !tokens.is_object() || !tokens.contains(token))
        return DevService::failure(401, QStringLiteral("Unauthorized"));
    // Only this token is removed; other tokens of the same user keep working.
    tokens.erase(token);
    return DevService::statusOk();
}

DevResponse signUp(DevService &service, const DevRequest &request)
{
    const std::string email = field(formFields(request.body), "email");
    // The only check on the address is that it is non-empty and contains "@".
    if (email.empty() || email.find('@') == std::string::npos)
        return formError(QStringLiteral("An e-mail address is required."));
    if (userByEmail(service.state(), email))
        return formError(QStringLiteral("This e-mail address already has an account."));
    // The new id is one above the largest id and at least 1: ids 1 and 4 give 5, and no users give
    // 1.
    qint64 nextId = 1;
    for (const auto &user : service.state()["users"])
        nextId = std::max(nextId, user["id"].get<qint64>() + 1);
    service.state()["users"].push_back(
        {{"id", nextId}, {"email", email}, {"language", "en"}, {"balance", 0}, {"level", 1}, {"points", 0}});
    return html(200, QStringLiteral("<!doctype html><title>Account created</title>"
                                    "<p>Account created. Return to Velmoran and sign in.</p>"));
}

} // namespace

void registerSignInRoutes(DevService &service)
{
    // Only the exact path "/" serves the page; the fragment selects authorise or sign-up in the
    // browser.
    service.addRoute("GET", QStringLiteral("/"), [&service](const DevRequest &, const auto &) {
        return html(200, signInPage(service.state()));
    });
    service.addRoute(
        "POST", QStringLiteral("/api/v1/session/oauth2/approve"),
        [&service](const DevRequest &request, const auto &) { return approve(service, request); });
    service.addRoute(
        "POST", QStringLiteral("/api/v1/session/oauth2/token"),
        [&service](const DevRequest &request, const auto &) { return exchangeToken(service, request); });
    service.addRoute(
        "POST", QStringLiteral("/api/v1/session/sign_out"),
        [&service](const DevRequest &request, const auto &) { return signOut(service, request); });
    service.addRoute(
        "POST", QStringLiteral("/api/v1/session/sign_up"),
        [&service](const DevRequest &request, const auto &) { return signUp(service, request); });
}
