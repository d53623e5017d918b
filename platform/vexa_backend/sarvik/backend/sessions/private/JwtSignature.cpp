/*
 * Verifies RS256 signatures with OpenSSL against a public key given as a JSON web key. The key's
 * modulus and exponent are decoded from base64url into big numbers, built into an RSA key and used
 * for a SHA-256 digest verification. A key that cannot be used becomes a null pointer on the way
 * and ends as false, not as an exception. The OpenSSL objects sit in owning pointers, so every
 * early return frees them.
 */
#include "sarvik/backend/sessions/private/JwtSignature.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>

namespace sarvik::backend {

namespace {

// The free function is part of the type, so the deleter holds no state and each alias pairs an
// OpenSSL type with its own release function.
template <typename T, void (*Free)(T*)>
struct Freeing
{
    void operator()(T* pointer) const { Free(pointer); }
};

using BigNumber = std::unique_ptr<BIGNUM, Freeing<BIGNUM, BN_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Freeing<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Freeing<OSSL_PARAM, OSSL_PARAM_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Freeing<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using Key = std::unique_ptr<EVP_PKEY, Freeing<EVP_PKEY, EVP_PKEY_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Freeing<EVP_MD_CTX, EVP_MD_CTX_free>>;

// Reads the bytes as an unsigned big-endian number: "AQAB" decodes to 1, 0, 1, which is 65537. A
// missing member gives an empty string and so null.
BigNumber bigNumberOf(const QJsonObject& jwk, const QString& name)
{
    bool ok = false;
    const QByteArray bytes = JwtSignature::fromBase64Url(jwk.value(name).toString().toLatin1(), &ok);
    if (!ok || bytes.isEmpty())
        return nullptr;
    return BigNumber(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), nullptr));
}

// "use" and "alg" are optional in a key, so only a differing value rules it out: a key with
// neither passes, one with the use "enc" does not.
bool isRsaSigningKey(const QJsonObject& jwk)
{
    const auto absentOr = [&jwk](const QString& name, const QString& wanted) {
        return !jwk.contains(name) || jwk.value(name).toString() == wanted;
    };
    return jwk.value(QStringLiteral("kty")).toString() == QLatin1String("RSA")
        && absentOr(QStringLiteral("use"), QStringLiteral("sig"))
        && absentOr(QStringLiteral("alg"), QStringLiteral("RS256"));
}

Key publicKeyOf(const QJsonObject& jwk)
{
    if (!isRsaSigningKey(jwk))
        return nullptr;
    const BigNumber modulus = bigNumberOf(jwk, QStringLiteral("n"));
    const BigNumber exponent = bigNumberOf(jwk, QStringLiteral("e"));
    // The builder refers to the pushed numbers until OSSL_PARAM_BLD_to_param() has run, so modulus
    // and exponent must live at least that long.
    const ParamBuilder builder(OSSL_PARAM_BLD_new());
    if (!modulus || !exponent || !builder
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get())
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()))
        return nullptr;
    const Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) <= 0
        || EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
        return nullptr;
    return Key(key);
}

} // namespace

bool JwtSignature::verifyRs256(const QJsonObject& jwk, const QByteArray& signedPart, const QByteArray& signature)
{
    const Key key = publicKeyOf(jwk);
    const DigestContext digest(EVP_MD_CTX_new());
    if (!key || !digest || signature.isEmpty()
        || EVP_DigestVerifyInit(digest.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    // The result is 1 for a match, 0 for a mismatch and may be negative for other errors.
    // Comparing with 1 keeps a negative result from counting as true.
    return EVP_DigestVerify(digest.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(signedPart.constData()),
                            size_t(signedPart.size()))
        == 1;
}

// Writes to ok in every case, so it must not be null.
QByteArray JwtSignature::fromBase64Url(const QByteArray& text, bool* ok)
{
    // Decoding with these options still accepts padding, so '=' is refused separately: "QQ" gives
    // the single byte 0x41, "QQ==" fails. The abort option makes a stray character an error
    // instead of skipping it.
    const auto decoded = QByteArray::fromBase64Encoding(
        text, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals | QByteArray::AbortOnBase64DecodingErrors);
    *ok = decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && !text.contains('=');
    return *ok ? decoded.decoded : QByteArray();
}

} // namespace sarvik::backend
