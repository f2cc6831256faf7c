/*
 * Keeps one route per request type. on() replaces any earlier route for that type and clears its
 * preparation, slow mark and check. The other setters use at(), so they must come after on() for
 * that type, or they throw std::out_of_range.
 */
#include "RequestHandler.h"

const RequestHandler::Route* RequestHandler::route(int type) const
{
    auto found = m_routes.find(type);
    return found == m_routes.end() ? nullptr : &found->second;
}

void RequestHandler::on(int type, Storage::Access access, Action action, Failures failures)
{
    m_routes[type] = Route { access, std::move(action), failures, {}, false, {} };
}

void RequestHandler::prepareWith(int type, Preparation preparation) { m_routes.at(type).prepare = std::move(preparation); }

void RequestHandler::markSlow(int type) { m_routes.at(type).slow = true; }

void RequestHandler::checkFirst(int type, Check check) { m_routes.at(type).check = std::move(check); }
