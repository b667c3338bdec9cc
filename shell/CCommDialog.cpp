#include "shell/CCommDialog.h"

#include "document/CCnfDoc.h"
#include "document/CSettings.h"
#include "link/LinkStringIds.h"
#include "link/NetPort.h"
#include "link/PortProblem.h"
#include "link/Ports.h"
#include "resources/Strings.h"
#include "shell/DialogSize.h"
#include "shell/ShellHintStringIds.h"
#include "shell/ShellPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

CCommDialog::PortSource &Source() {
  static CCommDialog::PortSource source;
  return source;
}

#ifdef Q_OS_WIN
constexpr bool kPortsByNumber = true;
#else
constexpr bool kPortsByNumber = false;
#endif

// The usable ports by system name. Windows probes COM1..COM21 as the terminal
// software always did; elsewhere the system lists its devices.
QStringList UsablePorts() {
  if (Source())
    return Source()();
  QStringList ports;
  if (kPortsByNumber) {
    for (int n = 1; n <= 21; ++n) {
      const QString port = QStringLiteral("COM%1").arg(n);
      if (CanOpenPort(port))
        ports << port;
    }
    return ports;
  }
  return AvailablePorts();
}

// Devices typed in this session (a simulator's pseudo-terminal): offered again
// each time the dialog opens, as long as they still open.
QStringList &TypedPorts() {
  static QStringList typed;
  return typed;
}

QString EntryText(const QString &port) {
  if (!kPortsByNumber)
    return port;
  // Two digits, so that COM 10 sorts after COM 09; filled in by hand because
  // the format comes from a translation.
  const QString number = QStringLiteral("%1").arg(port.mid(3).toInt(), 2, 10, QLatin1Char('0'));
  QString text = Str(40064);
  const qsizetype at = text.indexOf(QLatin1StringView("%02d"));
  return at >= 0 ? text.replace(at, 4, number) : text + QLatin1Char(' ') + number;
}

} // namespace

void CCommDialog::SetPortSource(PortSource source) { Source() = std::move(source); }

CCommDialog::CCommDialog(const CCnfDoc &doc, QWidget *parent) : QDialog(parent) {
  setWindowTitle(Str(40060));

  m_portBox = new QComboBox(this);
  m_portBox->setObjectName(QStringLiteral("1068"));
  // A device path can be typed in, such as the pseudo-terminal of the simulator.
  m_portBox->setEditable(!kPortsByNumber);
  m_portBox->setInsertPolicy(QComboBox::NoInsert);
  m_portBox->setMinimumContentsLength(16);
  m_netBox = new QComboBox(this);
  m_netBox->setObjectName(QStringLiteral("netPort"));
  m_netBox->setEditable(true);
  m_netBox->setInsertPolicy(QComboBox::NoInsert);
  m_netBox->setMinimumContentsLength(16);
  m_netBox->lineEdit()->setPlaceholderText(Str(41411));
  m_netBox->setToolTip(Str(41412));
  connect(m_netBox, &QComboBox::editTextChanged, this,
          [this](const QString &text) { m_portBox->setEnabled(text.trimmed().isEmpty()); });
  m_baudBox = new QComboBox(this);
  m_baudBox->setObjectName(QStringLiteral("1069"));
  m_askBox = new QCheckBox(Str(40063), this);
  m_askBox->setObjectName(QStringLiteral("1018"));

  auto *portLabel = new QLabel(Str(40061), this);
  portLabel->setBuddy(m_portBox);
  auto *netLabel = new QLabel(Str(41410), this);
  netLabel->setBuddy(m_netBox);
  auto *baudLabel = new QLabel(Str(40062), this);
  baudLabel->setBuddy(m_baudBox);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CCommDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow(portLabel, m_portBox);
  form->addRow(netLabel, m_netBox);
  form->addRow(baudLabel, m_baudBox);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_askBox);
  layout->addStretch(1);
  layout->addWidget(buttons);

  const bool net = IsNetPort(doc.Port());
  FillPorts(net ? QString() : doc.Port());
  FillNetPorts(net ? doc.Port() : QString());
  FillBauds(doc.BaudRate());
  m_askBox->setChecked(CSettings::Int(ESetting::AutoLoadDontAsk) == 0);
  SetFormSize(this, 186, 80);
}

void CCommDialog::FillPorts(const QString &current) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList ports = UsablePorts();
  // A device typed in earlier (a pseudo-terminal) is not among the system's
  // serial ports; offer it again while it still opens.
  if (!kPortsByNumber) {
    QStringList typed = TypedPorts();
    if (!current.isEmpty() && !typed.contains(current))
      typed << current;
    for (const QString &port : std::as_const(typed))
      if (!ports.contains(port) && CanOpenPort(port))
        ports << port;
  }
  QApplication::restoreOverrideCursor();

  // Two-digit numbers make COM 10 sort after COM 09.
  QList<QPair<QString, QString>> entries;
  for (const QString &port : ports)
    entries.append({EntryText(port), port});
  std::sort(entries.begin(), entries.end());
  for (const auto &[text, port] : entries)
    m_portBox->addItem(text, port);

  const int index = m_portBox->findData(current);
  m_portBox->setCurrentIndex(index >= 0 ? index : (m_portBox->count() > 0 ? 0 : -1));
  if (m_portBox->isEditable() && m_portBox->count() == 0)
    m_portBox->lineEdit()->setPlaceholderText(Str(IDS_NO_PORT_PLACEHOLDER));
}

void CCommDialog::FillNetPorts(const QString &current) {
  QStringList ports = CSettings::RecentNetPorts();
  if (!current.isEmpty() && !ports.contains(current))
    ports.prepend(current);
  m_netBox->addItems(ports);
  // Empty unless the link is on a network port now: a device stays the choice.
  m_netBox->setCurrentIndex(current.isEmpty() ? -1 : m_netBox->findText(current));
  m_netBox->setEditText(current);
}

void CCommDialog::FillBauds(int current) {
  for (int baud : {4800, 9600})
    m_baudBox->addItem(QString::number(baud), baud);
  const int index = m_baudBox->findData(current);
  m_baudBox->setCurrentIndex(index >= 0 ? index : 1);
}

QString CCommDialog::ChosenPort() const {
  if (!m_portBox->isEditable())
    return m_portBox->currentIndex() >= 0 ? m_portBox->currentData().toString() : QString();
  const QString text = m_portBox->currentText().trimmed();
  const int index = m_portBox->findText(text);
  return index >= 0 ? m_portBox->itemData(index).toString() : text;
}

void CCommDialog::accept() {
  const QString net = m_netBox->currentText().trimmed();
  const QString port = net.isEmpty() ? ChosenPort() : net;
  if (port.isEmpty() && m_portBox->count() == 0) {
    ShowMessage(this, QMessageBox::Information,
                Str(m_portBox->isEditable() ? IDS_NO_PORT_TYPE_ONE : IDS_NO_PORT_CONNECT));
    m_portBox->setFocus();
    return;
  }
  if (port.isEmpty() || m_baudBox->currentIndex() < 0)
    return;
  if (!net.isEmpty()) {
    // Only the name is checked here: reaching the host is the link's work,
    // and its message says why it failed.
    if (!ParseNetPort(net)) {
      ShowMessage(this, QMessageBox::Critical, Str(IDS_NET_BAD_NAME).arg(net));
      m_netBox->setFocus();
      m_netBox->lineEdit()->selectAll();
      return;
    }
    CSettings::AddRecentNetPort(net);
  } else {
    // A typed device is held to the same test as the listed ones.
    const QString problem = m_portBox->findData(port) < 0 ? PortOpenProblem(port) : QString();
    if (!problem.isEmpty()) {
      ShowMessage(this, QMessageBox::Critical, Str(40140).arg(port) + u'\n' + problem);
      m_portBox->setFocus();
      m_portBox->lineEdit()->selectAll();
      return;
    }
    if (!kPortsByNumber && m_portBox->findData(port) < 0 && !TypedPorts().contains(port))
      TypedPorts() << port;
  }
  m_port = port;
  m_baud = m_baudBox->currentData().toInt();
  CSettings::SetInt(ESetting::AutoLoadDontAsk, m_askBox->isChecked() ? 0 : 1);
  QDialog::accept();
}
