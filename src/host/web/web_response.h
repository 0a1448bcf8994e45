#pragma once
// The web side's answers to plain requests: the built-in files, the scoreboard, and
// the refusals. Every answer carries headers that keep the pages out of other sites'
// frames and let them run no script but their own.
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <map>
#include <string>

#include "host/galaxy.h"

namespace host {

using WebRequest = boost::beast::http::request<boost::beast::http::empty_body>;
using WebReply = boost::beast::http::response<boost::beast::http::string_body>;

// Seconds between the scoreboard's own refreshes.
inline constexpr int kScoreboardRefreshSeconds = 30;

// The answer to `request`, which is not the terminal's WebSocket. The scoreboard is
// read from `gameDirectory`; `connections` says how this host's callers on each node
// are connected.
WebReply AnswerRequest(const WebRequest& request, const std::string& gameDirectory, const std::string& boardName,
                       const std::map<int, std::string>& connections = {});

// The answer on a host of `galaxies`: with one, AnswerRequest's; with several, /scores
// and /scores.json list them and /scores/<code> and /scores/<code>.json are each one's.
WebReply AnswerHostRequest(const WebRequest& request, const Galaxies& galaxies, const std::string& boardName);

// A short plain-text answer with `status` (a refusal, an error).
WebReply PlainReply(boost::beast::http::status status, const std::string& text, unsigned version = 11);

}  // namespace host
