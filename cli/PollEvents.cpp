#include "cli/PollEvents.h"

#include "cards/CardLine.h"
#include "cli/HexWords.h"
#include "link/CardType.h"
#include "text/JsonLine.h"

#include <QDateTime>

#include <algorithm>

std::string EventTime()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

CardEvent DescribeEvent(const char* event, const FoundCard& card, const std::string& board)
{
    const int shown =
        std::min<int>(ShownUidLength(card.uidLength), static_cast<int>(card.uid.size()));
    CardEvent described;
    described.event = event;
    described.time = EventTime();
    described.uid = CompactHex(card.uid.data(), static_cast<std::size_t>(shown));
    described.atqa = CompactHex(card.atqa.data(), 2);
    described.sak = CompactHex(&card.sak, 1);
    described.type = CardTypeName(ByteView(card.atqa.data(), 2), card.sak).toStdString();
    described.board = board;
    return described;
}

std::string EventJson(const CardEvent& event)
{
    return JsonLine()
        .Add("event", event.event)
        .Add("id", event.id)
        .Add("time", event.time)
        .Add("uid", event.uid)
        .Add("atqa", event.atqa)
        .Add("sak", event.sak)
        .Add("type", event.type)
        .Add("board", event.board)
        .Text();
}

std::string EventText(const CardEvent& event)
{
    return event.time + " " + event.event + " " + event.uid + " " + event.type;
}
