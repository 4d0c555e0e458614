// The sign-in service's operations of APIManager: code exchange and sign-out.
#include "apimanager.h"

// Trades an OAuth2 authorisation code for an access token at the sign-in service, sending the
// client id and PKCE code verifier from the sign-in request. It then loads the full user through
// requestUser with only that token set. Sign-out posts the user's token to the same service's
// session endpoint. Both requests target Base::SignIn instead of the default base, and a failed
// exchange returns its error before any user request is made.
QCoro::Task<Result<User, APIError>> APIManager::exchangeSignInCode(WebSignInAuthReq request, QString code)
{
    APIRequest tokenRequest{.base = APIRequest::Base::SignIn,
                            .method = APIRequest::Method::Post,
                            .path = QStringLiteral("api/v1/session/oauth2/token")};
    tokenRequest.parameters = Json::Value{{"code", code.toStdString()},
                                          {"client_id", request.clientId.toStdString()},
                                          {"code_verifier", request.verifier.toStdString()}};
    const auto token = co_await typedRequest<WebSignInAuthResp>(std::move(tokenRequest));
    if (!token)
        co_return token.error();
    User user;
    user.accessToken = token.value().accessToken;
    auto result = co_await requestUser(std::move(user));
    co_return result;
}

QCoro::Task<Result<Success, APIError>> APIManager::requestSignOut(User user)
{
    APIRequest request{.base = APIRequest::Base::SignIn,
                       .method = APIRequest::Method::Post,
                       .path = QStringLiteral("api/v1/session/sign_out"),
                       .accessToken = user.accessToken};
    auto result = co_await statusRequest(std::move(request));
    co_return result;
}
