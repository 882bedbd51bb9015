#include <foundation/ganttresources.h>
#include <platform/datetime.h>

#include <cstdio>

int main()
{
    vantrel::CreateDefaultRessources_ENG();
    const QByteArray text = vantrel::_grs_movetask.Text().toUtf8();
    std::printf("%s %d\n", text.constData(), vantrel::YearOf(45292.0));
    return text == "Reschedule Task" ? 0 : 1;
}
