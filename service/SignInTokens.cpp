/*
 * Keeps live sign-ins in memory as a map from the hex BLAKE2b hash of each token to the person and
 * the token's issue and last-use times. A second map, from account key to that hash, lets a new
 * login replace the account's earlier token. issue() draws random bytes, returns their hex text
 * once and stores only its hash. resolve() parses a "Bearer" header value, hashes the token and
 * tests both lapses. One mutex guards both maps, and issue() sweeps out long-lapsed entries at
 * most once per sweep interval.
 */
#include "SignInTokens.h"

#include "Clock.h"

#include <sodium.h>

#include <stdexcept>

namespace {

constexpr size_t tokenBytes = 32;
constexpr std::string_view bearer = "Bearer ";
// Lapsed entries are swept at most once an hour, so that abandoned sign-ins do not pile up.
constexpr std::int64_t sweepSeconds = 3600;

std::string hex(const unsigned char* bytes, size_t size)
{
    // sodium_bin2hex writes a terminating NUL, so the buffer has one extra byte that is dropped
    // afterwards; 32 bytes give 64 characters.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

bool isToken(std::string_view text)
{
    // Accepts only what hex() produces: exactly 64 lowercase hex digits. Uppercase digits or any
    // other length count as an unknown token.
    if (text.size() != tokenBytes * 2)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

SignInTokens::SignInTokens(const Clock& clock)
    : m_clock(clock)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string SignInTokens::hashOf(const std::string& token)
{
    unsigned char digest[crypto_generichash_BYTES];
    // An unkeyed hash with the default digest length, so the same token always maps to the same
    // 64-character key.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    return hex(digest, sizeof digest);
}

std::string SignInTokens::accountKey(const SignedInPerson& person)
{
    // The prefix keeps a student and a staff account that share an id from replacing each other's
    // token.
    return (person.role == SignedInPerson::Role::Student ? "student:" : "staff:") + person.id;
}

std::string SignInTokens::issue(const SignedInPerson& person)
{
    unsigned char random[tokenBytes];
    randombytes_buf(random, sizeof random);
    std::string token = hex(random, sizeof random);
    // The raw random bytes are wiped; only the hex text in the returned token remains.
    sodium_memzero(random, sizeof random);

    std::int64_t now = m_clock.nowSeconds();
    std::lock_guard lock(m_mutex);
    removeLapsed(now);
    std::string key = accountKey(person);
    // The earlier token's hash is erased, so from now on it resolves as Unknown rather than
    // Expired.
    if (auto earlier = m_hashByAccount.find(key); earlier != m_hashByAccount.end())
        m_byHash.erase(earlier->second);
    std::string hash = hashOf(token);
    m_byHash[hash] = Entry { person, now, now };
    m_hashByAccount[key] = hash;
    return token;
}

SignIn SignInTokens::resolve(const std::optional<std::string>& authorization)
{
    // A missing or empty header means no sign-in was attempted, which is different from a wrong
    // one.
    if (!authorization || authorization->empty())
        return {};
    std::string_view value = *authorization;
    // The prefix is compared exactly, case and single space included.
    if (value.substr(0, bearer.size()) != bearer || !isToken(value.substr(bearer.size())))
        return { SignIn::Status::Unknown, {} };
    std::string hash = hashOf(std::string(value.substr(bearer.size())));

    std::int64_t now = m_clock.nowSeconds();
    std::lock_guard lock(m_mutex);
    auto found = m_byHash.find(hash);
    if (found == m_byHash.end())
        return { SignIn::Status::Unknown, {} };
    Entry& entry = found->second;
    // A token last used 604800 seconds (seven days) ago lapses, even if it was issued yesterday. A
    // lapsed token's last-use time is not refreshed.
    if (now - entry.lastUsed >= idleSeconds || now - entry.issuedAt >= lifetimeSeconds) {
        // Kept until the sweep, so that the holder hears "expired" rather than "unknown".
        return { SignIn::Status::Expired, {} };
    }
    entry.lastUsed = now;
    return { SignIn::Status::Valid, entry.person };
}

void SignInTokens::removeLapsed(std::int64_t now)
{
    // m_nextSweep starts at 0, so the first issue() always sweeps.
    if (now < m_nextSweep)
        return;
    m_nextSweep = now + sweepSeconds;
    for (auto it = m_byHash.begin(); it != m_byHash.end();) {
        const Entry& entry = it->second;
        // Twice the lapse, so that a recently lapsed token is still told apart from a wrong one.
        if (now - entry.lastUsed >= 2 * idleSeconds || now - entry.issuedAt >= 2 * lifetimeSeconds) {
            // Each remaining entry is the hash its account key points to, because issue() erases a
            // replaced token's entry; erasing by account key therefore removes this entry's own
            // index.
            m_hashByAccount.erase(accountKey(entry.person));
            it = m_byHash.erase(it);
        } else {
            ++it;
        }
    }
}
