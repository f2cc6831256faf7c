#include "RequestHandler.h"

const RequestHandler::Route* RequestHandler::route(int type) const
{
    auto found = m_routes.find(type);
    return found == m_routes.end() ? nullptr : &found->second;
}

void RequestHandler::on(int type, Storage::Access access, Action action, Failures failures)
{
    m_routes[type] = Route { access, std::move(action), failures };
}
