/*
 * Simulates the terminal in memory. Calls that act on the terminal go through Record, which logs
 * them and runs matching hooks, while AddressResult decides whether a read or write of an address
 * succeeds. Address, status, clock and command exchanges return 4 while the port is closed.
 */
#include "ScriptedTerminal.h"

#include "document/CCnfDoc.h"

CScriptedTerminal::CScriptedTerminal(QStringList *log) : m_log(log ? log : &m_ownLog) {}

// FailAddress(20, 2) makes the next two exchanges with address 20 fail and lets the third through.
// A second call for the same address replaces the first.
void CScriptedTerminal::FailAddress(int address, int times, qint16 result) {
  m_failures[address] = {times, result};
}

void CScriptedTerminal::FailFrom(int first, qint16 result) {
  m_failFrom = first;
  m_failFromResult = result;
}

void CScriptedTerminal::OnCall(const QString &entry, std::function<void()> action, int nth) {
  m_hooks.append({entry, nth, std::move(action)});
}

QStringList CScriptedTerminal::Calls(const QString &prefix) const {
  QStringList calls;
  for (const QString &entry : *m_log)
    if (entry.startsWith(prefix))
      calls.append(entry);
  return calls;
}

void CScriptedTerminal::Record(const QString &entry) {
  m_log->append(entry);
  // Counts entries by their full text, so reads of address 10 and of address 11 are counted apart.
  // An action must not call OnCall, which would change the list being walked here.
  const int count = ++m_counts[entry];
  for (const SHook &hook : std::as_const(m_hooks))
    if (hook.entry == entry && hook.nth == count)
      hook.action();
}

qint16 CScriptedTerminal::AddressResult(int address) {
  if (!m_open)
    return 4;
  // Checked before the single addresses, so their remaining failures are not used up while this
  // range applies.
  if (m_failFrom >= 0 && address >= m_failFrom)
    return m_failFromResult;
  auto it = m_failures.find(address);
  if (it != m_failures.end() && it->first > 0) {
    --it->first;
    return it->second;
  }
  return 0;
}

bool CScriptedTerminal::OpenPort(const QString &port, bool flag) {
  Record(QStringLiteral("OpenPort %1%2").arg(port, flag ? QStringLiteral(" true") : QString()));
  m_open = !openFails;
  return m_open;
}

void CScriptedTerminal::BaudRate(qint32 baud) { Record(QStringLiteral("BaudRate %1").arg(baud)); }

void CScriptedTerminal::ClosePort() {
  m_open = false;
  Record(QStringLiteral("ClosePort"));
}

void CScriptedTerminal::PrepareRead1() { Record(QStringLiteral("PrepareRead1")); }
void CScriptedTerminal::PrepareRead2() { Record(QStringLiteral("PrepareRead2")); }

qint16 CScriptedTerminal::ReadAddress(qint16 address) {
  // Decided before the call is recorded, so a hook that scripts a failure affects the next
  // exchange and not this one.
  const qint16 result = AddressResult(address);
  Record(QStringLiteral("ReadAddress %1").arg(address));
  return result;
}

QString CScriptedTerminal::AddressText(qint16 address) const {
  if (addressTextOverride.contains(address))
    return addressTextOverride.value(address);
  if (address < 0 || address >= int(memory.size()))
    return {};
  return CCnfDoc::FormatWord(memory[address]);
}

qint16 CScriptedTerminal::WriteAddress(qint16 address, qint32 value) {
  // A failed write leaves the memory alone but is still logged. Memory keeps the low 16 bits,
  // while the log shows all 32: -1 is stored as FFFF and logged as FFFFFFFF.
  const qint16 result = AddressResult(address);
  if (result == 0 && address >= 0 && address < int(memory.size()))
    memory[address] = quint16(value);
  Record(QStringLiteral("WriteAddress %1 %2")
             .arg(address)
             .arg(QString::number(quint32(value), 16).toUpper()));
  return result;
}

qint16 CScriptedTerminal::ReadStatus() {
  Record(QStringLiteral("ReadStatus"));
  return m_open ? readStatusResult : 4;
}

qint16 CScriptedTerminal::SetClock() {
  Record(QStringLiteral("SetClock"));
  return m_open ? setClockResult : 4;
}

qint16 CScriptedTerminal::SendCommand(qint16 command) {
  Record(QStringLiteral("SendCommand %1").arg(command));
  return m_open ? sendCommandResult : 4;
}
