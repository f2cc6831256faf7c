#pragma once

#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional/optional.hpp>

#include <cstdint>
#include <string>

// A request body read into a string that grows only with the bytes that arrive. Beast's own
// string body reserves the announced length at once, so a head that announces a body and sends
// none would hold that memory all the same.
struct GrowingStringBody {
    using value_type = std::string;

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(boost::beast::http::header<isRequest, Fields>&, value_type& body)
            : m_body(body)
        {
        }

        // The parser holds the length to its limit; nothing is set aside for it.
        void init(const boost::optional<std::uint64_t>&, boost::beast::error_code& error) { error = {}; }

        template <class ConstBuffers>
        std::size_t put(const ConstBuffers& buffers, boost::beast::error_code& error)
        {
            std::size_t added = 0;
            for (auto buffer : boost::beast::buffers_range_ref(buffers)) {
                m_body.append(static_cast<const char*>(buffer.data()), buffer.size());
                added += buffer.size();
            }
            error = {};
            return added;
        }

        void finish(boost::beast::error_code& error) { error = {}; }

    private:
        value_type& m_body;
    };
};
