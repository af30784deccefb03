/*
 * Connects the layer to the embedded Firebird engine's object interface. It hands out process-wide
 * master, util and provider objects, and turns an engine status vector into an ErroBanco with a
 * Portuguese sentence when the system refused a file. It packs and unpacks message buffers through
 * Descritor entries read from statement metadata. NucleoConexao attaches and detaches a database,
 * counting each absolute path in a process-wide table; before detaching it tells its dependents
 * and discards its transactions. NucleoTransacao starts and ends transactions on its connection,
 * warning that connection's dependents before every end. Each engine call builds its Status first,
 * which clears errno and the shared status.
 */
#include "plataforma/bd/Interno.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <ibase.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Cp1252.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PedidoTermino.h"

using namespace Firebird;

namespace bd::interno {

namespace {

// These are the engine's character set ids as this file compares them: UTF8 and UNICODE_FSS are
// read as UTF-8, OCTETS as raw bytes, and every other id through Cp1252.
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
// Example: a QDate whose Julian day is 2400011 goes to the engine as 10, and decodifica turns 10
// back into that same day.
constexpr int kDiaJulianoIsc = 2400001;  // ISC dates count days from 17/11/1858

// Made once on first use and never disposed. Status::Status re-inits it before each call, so one
// call's errors do not carry into the next.
IStatus* statusCompartilhado() {
  // One status object, reused: the program talks to the engine from one thread.
  static IStatus* s = mestre()->getStatus();
  return s;
}

// What the layer keeps for the whole process. Its end runs the closings registered by the
// owners of long-lived connections first, while the rest is still whole.
struct Estado {
  // Maps an absolute path to the number of live attachments this process has on it. The entry is
  // removed when its count drops to zero.
  QHash<QString, int> arquivosConectados;
  std::vector<std::function<void()>> fechamentos;

  // Runs the closings last-registered-first. Each is moved out and popped before it is called, so
  // a closing that throws does not stop the rest.
  ~Estado() {
    while (!fechamentos.empty()) {
      const std::function<void()> fecha = std::move(fechamentos.back());
      fechamentos.pop_back();
      try {
        fecha();
      } catch (...) {
        // The program is ending: the other closings still run.
      }
    }
  }
};

// Built on first use; being a function-local static, it is destroyed at program exit.
Estado& estado() {
  static Estado e;
  return e;
}

QHash<QString, int>& arquivosConectados() { return estado().arquivosConectados; }

// Keys of the attachment table go through this, so a relative and an absolute name of one file
// count as one entry.
QString caminhoAbsoluto(const QString& arquivo) {
  return QFileInfo(arquivo).absoluteFilePath();
}

// Text in UTF8 or UNICODE_FSS decodes as UTF-8; any other charset, NONE included, goes through
// Cp1252::decodifica.
QString textoDeBytes(const char* p, qsizetype n, unsigned charset) {
  if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss) return QString::fromUtf8(p, n);
  return Cp1252::decodifica(QByteArray(p, n));
}

// The decoder is local and stateless, so hasError() reflects only these bytes; one invalid
// sequence sends the whole text to Cp1252.
QString textoDoMotor(const QByteArray& bytes) {
  // The engine's messages are UTF-8 here; a text that is not falls back to the database's page.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString t = utf8.decode(bytes);
  if (utf8.hasError()) return Cp1252::decodifica(bytes);
  return t;
}

[[noreturn]] void foraDosLimites(const Dado& v, const Quem& quem) {
  throw ErroBanco(QStringLiteral("O valor %1 não cabe em %2.").arg(v.comoTexto(), quem.texto()));
}

// Counts code points: a high surrogate followed by a low one counts once, where QString::size()
// says 2; a lone surrogate counts as one.
qsizetype caracteres(const QString& s) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < s.size(); ++i, ++n)
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
  return n;
}

// Converts a value to the integer the engine stores for a column of the given scale (at scale -2,
// 12.34 is stored as 1234). Integers, amounts and booleans go through Decimal::reescala, text
// through Decimal::deTexto, and doubles are multiplied by 10^-escala and rounded. Text that does
// not parse gets its own message; any other empty result is reported as out of range.
int64_t inteiroEscalado(const Dado& v, int escala, const Quem& quem) {
  std::optional<int64_t> r;
  switch (v.tipo()) {
    case Dado::Tipo::Inteiro:
      r = Decimal::reescala(v.comoInteiro(), 0, escala);
      break;
    case Dado::Tipo::DezMilesimos:
      r = Decimal::reescala(v.comoDezMilesimos(), -4, escala);
      break;
    case Dado::Tipo::Booleano:
      r = Decimal::reescala(v.comoBooleano() ? 1 : 0, 0, escala);
      break;
    case Dado::Tipo::Texto:
      r = Decimal::deTexto(v.comoTexto(), escala);
      if (!r) throw ErroBanco(QStringLiteral("\"%1\" não é um número válido para %2.").arg(v.comoTexto(), quem.texto()));
      break;
    case Dado::Tipo::Real: {
      // Example: 2.5 at scale -1 becomes 25.0 and stores 25. The ±9.2e18 bounds stay under int64's
      // maximum of about 9.22e18, so the cast cannot overflow; NaN and infinities leave r empty.
      const double d = v.comoReal() * std::pow(10.0, -escala);
      if (std::isfinite(d) && d < 9.2e18 && d > -9.2e18) r = int64_t(std::round(d));
      break;
    }
    default:
      throw ErroBanco(QStringLiteral("O valor %1 não é um número para %2.").arg(v.comoTexto(), quem.texto()));
  }
  if (!r) foraDosLimites(v, quem);
  return *r;
}

// Narrows the scaled integer to the column's width. At scale 0, 40000 fits int32 but not int16, so
// an int16 column reports it as out of range.
template <class T>
void gravaInteiro(unsigned char* p, const Dado& v, int escala, const Quem& quem) {
  const int64_t n = inteiroEscalado(v, escala, quem);
  if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) foraDosLimites(v, quem);
  const T x = T(n);
  std::memcpy(p, &x, sizeof x);
}

// The reverse of inteiroEscalado. Scale 0 stays an integer. Any other scale becomes a four-decimal
// amount when Decimal::reescala gives a value (scale -2: 1234 becomes 123400), and a double
// otherwise.
Dado valorEscalado(int64_t n, int escala) {
  if (escala == 0) return Dado(n);
  if (const auto d = Decimal::reescala(n, escala, -4)) return Dado(DezMilesimos{*d});
  return Dado(double(n) * std::pow(10.0, escala));
}

// Reads a whole blob into memory in 32 KiB pieces. RESULT_SEGMENT means the buffer held only part
// of a segment, so reading goes on; any other result ends the loop.
QByteArray leBlob(const ContextoBlob& ctx, ISC_QUAD id) {
  // A blob id only means something inside the attachment and transaction that produced the row.
  if (!ctx.att || !ctx.tra) throw ErroBanco(QStringLiteral("O texto longo não pode ser lido fora de uma transação ativa."));
  return protegido([&] {
    Status st;
    IBlob* blob = ctx.att->openBlob(st.get(), ctx.tra, &id, 0, nullptr);
    QByteArray dados;
    char pedaco[32768];
    try {
      for (;;) {
        unsigned lidos = 0;
        const int r = blob->getSegment(st.get(), sizeof pedaco, pedaco, &lidos);
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
          dados.append(pedaco, lidos);
          continue;
        }
        break;
      }
      blob->close(st.get());
    } catch (...) {
      blob->release();
      throw;
    }
    return dados;
  });
}

// Writes the bytes as a new blob and returns its id for the parameter's slot; an empty array
// creates an empty blob.
ISC_QUAD gravaBlob(const ContextoBlob& ctx, const QByteArray& dados) {
  if (!ctx.att || !ctx.tra) throw ErroBanco(QStringLiteral("O texto longo não pode ser gravado fora de uma transação ativa."));
  return protegido([&] {
    Status st;
    ISC_QUAD id{};
    IBlob* blob = ctx.att->createBlob(st.get(), ctx.tra, &id, 0, nullptr);
    try {
      for (qsizetype i = 0; i < dados.size(); i += 32768) {
        // Example: 70000 bytes go as 32768, 32768 and 4464.
        const qsizetype n = std::min<qsizetype>(32768, dados.size() - i);
        blob->putSegment(st.get(), unsigned(n), dados.constData() + i);
      }
      blob->close(st.get());
    } catch (...) {
      blob->release();
      throw;
    }
    return id;
  });
}

}  // namespace

// Process-wide engine objects, fetched once on first use and never released.
IMaster* mestre() {
  static IMaster* m = fb_get_master_interface();
  return m;
}

IUtil* util() {
  static IUtil* u = mestre()->getUtilInterface();
  return u;
}

namespace {

// Asked by the engine before it shuts itself down; a signal is the program's to handle while
// it has its own handlers for it.
int confirmaDesligamento(const int motivo, const int, void*) {
  // Every other reason, or a signal while the program has no handlers of its own, gets 0.
  return motivo == fb_shutrsn_signal && PedidoTermino::instalado() ? 1 : 0;
}

}  // namespace

// The callback is registered inside the one-time initializer, so it is in place before the
// dispatcher is first returned. The vector it fills is not read.
IProvider* provedor() {
  static IProvider* p = [] {
    ISC_STATUS vetor[ISC_STATUS_LENGTH] = {};
    fb_shutdown_callback(vetor, confirmaDesligamento, fb_shut_confirmation, nullptr);
    return mestre()->getDispatcher();
  }();
  return p;
}

// The engine repeats some system calls while errno reads EINTR, even after one succeeded (its
// opening of a shared file, as at a detachment): an EINTR left by a wait the program's signal
// handler broke into (a pause, a modal question) would hold it there for good. Each call to the
// engine makes its status first, so each starts clean.
Status::Status() : m_st(statusCompartilhado()) {
  errno = 0;
  // Clears what the previous engine call left in the shared status object.
  m_st.init();
}

// Gets a status of its own, neither shared nor thrown from, for cleanup paths; callers check
// falhou() instead of catching.
StatusSilencioso::StatusSilencioso() : m_st(mestre()->getStatus()) { errno = 0; }

namespace {

// The system's reason for a write the engine saw cut short: the system took part of a page and
// named no error (errno 0, "Success" in the engine's words). What refused the rest is read where
// the file is now: the process's file size limit the file has reached, or a disk left with less
// room than the engine's largest page (the part the system took filled it). 0 when neither.
int MotivoEscritaCortada(const QString& arquivo) {
  constexpr unsigned long long kMaiorPagina = 32768;
  const QByteArray nome = QFile::encodeName(arquivo);
  struct stat estado {};
  rlimit limite{};
  // Example: with a soft file size limit and a file less than 32768 bytes short of it, size plus
  // one page passes the limit, and the result is EFBIG.
  if (::stat(nome.constData(), &estado) == 0 && ::getrlimit(RLIMIT_FSIZE, &limite) == 0 &&
      limite.rlim_cur != RLIM_INFINITY &&
      static_cast<unsigned long long>(estado.st_size) + kMaiorPagina > limite.rlim_cur)
    return EFBIG;
  struct statvfs disco {};
  if (::statvfs(nome.constData(), &disco) != 0) return 0;
  // The blocks kept for the administrator are this process's too when it runs as one.
  const unsigned long long blocos = ::geteuid() == 0 ? disco.f_bfree : disco.f_bavail;
  // Free room is counted as blocks times fragment size; less than one largest page is taken as a
  // full disk.
  return blocos * disco.f_frsize < kMaiorPagina ? ENOSPC : 0;
}

}  // namespace

ErroBanco erroDe(const FbException& e) { return erroDe(e.getStatus()->getErrors()); }

// Builds the user's message. It is normally the engine's formatted text. When the status carries a
// system error code, or a write cut short, it becomes a Portuguese sentence naming the operation,
// the file and the system's reason. The SQLCODE, SQLSTATE, the first and later gds codes, and the
// first isc_arg_unix code all go into the ErroBanco.
ErroBanco erroDe(const intptr_t* vetor) {
  // A status of its own, filled with the vector only to format it and disposed right after.
  IStatus* s = mestre()->getStatus();
  s->setErrors(vetor);
  char texto[4096];
  const unsigned n = util()->formatStatus(texto, sizeof texto - 1, s);
  s->dispose();
  // formatStatus was given one byte less than the buffer and n is clamped too, so the terminator
  // always fits.
  texto[std::min<unsigned>(n, sizeof texto - 1)] = 0;
  const QString motor = textoDoMotor(QByteArray(texto)).trimmed();
  char sqlstate[6] = {};
  fb_sqlstate(sqlstate, vetor);
  // gds is 0 when the vector does not open with a gds code.
  const intptr_t gds = vetor[0] == isc_arg_gds ? vetor[1] : 0;
  std::vector<intptr_t> outros;
  int sistema = 0;
  bool comSistema = false;
  // The file and the operation of an I/O error are its first two texts.
  bool emEntradaSaida = gds == isc_io_error;
  QStringList textosEntradaSaida;
  // Every argument is a kind and a value, but the kind that carries the value's length in a third.
  for (const intptr_t* p = vetor[0] == isc_arg_gds ? vetor + 2 : vetor; *p != isc_arg_end;
       p += *p == isc_arg_cstring ? 3 : 2) {
    if (*p == isc_arg_gds) {
      outros.push_back(p[1]);
      // A later isc_io_error opens the window for file texts again; any other gds code closes it,
      // so strings of unrelated codes are not taken for the operation or the file.
      emEntradaSaida = p[1] == isc_io_error;
    }
    // Only the first system code counts. comSistema records that one was present even when its
    // value is 0.
    if (*p == isc_arg_unix && sistema == 0) {
      sistema = int(p[1]);
      comSistema = true;
    }
    if (emEntradaSaida && textosEntradaSaida.size() < 2) {
      if (*p == isc_arg_string)
        textosEntradaSaida << QString::fromLocal8Bit(reinterpret_cast<const char*>(p[1]));
      else if (*p == isc_arg_cstring)
        textosEntradaSaida << QString::fromLocal8Bit(reinterpret_cast<const char*>(p[2]), qsizetype(p[1]));
    }
  }
  QString mensagem = motor;
  const auto tem = [&](intptr_t codigo) {
    return gds == codigo || std::find(outros.begin(), outros.end(), codigo) != outros.end();
  };
  // The second text is the file. With fewer than two texts, the sentence speaks of the database
  // instead.
  const QString arquivo = textosEntradaSaida.size() == 2 ? textosEntradaSaida[1] : QString();
  // A write cut short carries the system's code 0: its reason is found, or told as such.
  const bool cortada = comSistema && sistema == 0 && tem(isc_io_write_err);
  // MotivoEscritaCortada may still return 0; the sentence then says the system did not complete
  // the write.
  if (cortada) sistema = MotivoEscritaCortada(arquivo);
  if (sistema != 0 || cortada) {
    // The engine's words for a refusal of the system are English: the user reads what could not
    // be done to which file, and why.
    const QString operacao = tem(isc_io_write_err)    ? QStringLiteral("gravar")
                             : tem(isc_io_read_err)   ? QStringLiteral("ler")
                             : tem(isc_io_create_err) ? QStringLiteral("criar")
                             : tem(isc_io_open_err)   ? QStringLiteral("abrir")
                                                      : QStringLiteral("usar");
    const QString objeto = arquivo.isEmpty() ? QStringLiteral("o banco de dados") : QStringLiteral("o arquivo ") + arquivo;
    const QString motivo =
        sistema != 0 ? ErroSistema::Motivo(sistema) : QStringLiteral("o sistema não completou a gravação");
    // Example: a write error on the file a.fdb with a system code gives "Não foi possível gravar o
    // arquivo a.fdb: " followed by ErroSistema::Motivo's text for that code.
    mensagem = QStringLiteral("Não foi possível %1 %2: %3.").arg(operacao, objeto, motivo);
  }
  // The engine's own text stays as textoMotor even when the message was replaced. The SQLSTATE is
  // the five characters fb_sqlstate wrote.
  return ErroBanco(mensagem, int(isc_sqlcode(vetor)), gds, QString::fromLatin1(sqlstate, 5), std::move(outros),
                   sistema, motor);
}

// Returns one Descritor per column or parameter, in order. Null metadata gives an empty list.
std::vector<Descritor> descreve(IMessageMetadata* md) {
  std::vector<Descritor> r;
  if (!md) return r;
  protegido([&] {
    Status st;
    const unsigned n = md->getCount(st.get());
    r.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
      Descritor d;
      // The low bit of the type only marks the column nullable; it is cleared so the switches
      // match the bare SQL_ type codes.
      d.tipo = md->getType(st.get(), i) & ~1u;
      d.subtipo = md->getSubType(st.get(), i);
      d.escala = md->getScale(st.get(), i);
      d.tamanho = md->getLength(st.get(), i);
      d.charset = md->getCharSet(st.get(), i);
      d.deslocamento = md->getOffset(st.get(), i);
      d.deslocamentoNulo = md->getNullOffset(st.get(), i);
      const char* alias = md->getAlias(st.get(), i);
      // The alias wins when it is not empty; otherwise the field's name is used.
      d.nome = QString::fromUtf8(alias && *alias ? alias : md->getField(st.get(), i));
      r.push_back(std::move(d));
    }
  });
  return r;
}

// The null indicator is a short at its own offset. Any non-zero value means null; -1 is what anula
// and codifica write.
bool nulo(const Descritor& d, const unsigned char* linha) {
  short ind;
  std::memcpy(&ind, linha + d.deslocamentoNulo, sizeof ind);
  return ind != 0;
}

// Marks every slot of a message null, so parameters the caller never sets go to the engine as
// null.
void anula(const std::vector<Descritor>& ds, unsigned char* linha) {
  const short nuloInd = -1;
  for (const Descritor& d : ds) std::memcpy(linha + d.deslocamentoNulo, &nuloInd, sizeof nuloInd);
}

// Names the target for error messages: a field by its name, a parameter by its name when it has
// one, and otherwise by its position.
QString Quem::texto() const {
  if (campo) return QStringLiteral("o campo %1").arg(nome ? *nome : QString());
  if (nome && !nome->isEmpty()) return QStringLiteral("o parâmetro %1").arg(*nome);
  return QStringLiteral("o parâmetro %1").arg(posicao);
}

namespace {

// Bytes that fit into a text column: a VARCHAR takes its length, a CHAR is padded with blanks.
void gravaBytes(const Descritor& d, unsigned char* p, const QByteArray& b) {
  // A VARCHAR starts with a 16-bit length followed by the bytes. A CHAR of 10 given "abc" is
  // stored as "abc" and seven blanks.
  if (d.tipo == SQL_VARYING) {
    const uint16_t n = uint16_t(b.size());
    std::memcpy(p, &n, sizeof n);
    std::memcpy(p + sizeof n, b.constData(), size_t(b.size()));
  } else {
    std::memcpy(p, b.constData(), size_t(b.size()));
    // Both callers have already refused bytes longer than tamanho, so the padding count is never
    // negative.
    std::memset(p + b.size(), ' ', d.tamanho - size_t(b.size()));
  }
}

}  // namespace

// Writes a text into a text column and marks it present. A UTF-8 column keeps two limits: the
// bytes must fit in tamanho, and when they exceed tamanho/4, the characters must fit in tamanho/4.
void codificaTexto(const Descritor& d, unsigned char* linha, QStringView t, const Quem& quem) {
  unsigned char* p = linha + d.deslocamento;
  const bool utf8 = d.charset == kCharsetUtf8 || d.charset == kCharsetUnicodeFss;
  auto longoDemais = [&] {
    throw ErroBanco(QStringLiteral("O texto \"%1\" é longo demais para %2.").arg(t.toString(), quem.texto()));
  };
  const short presente = 0;
  // Each UTF-16 unit becomes at most three UTF-8 bytes, so when size×3 fits in tamanho the encoder
  // cannot run past the slot. A UTF8 VARCHAR(10) has tamanho 40, so texts of up to 13 units take
  // this path.
  if (utf8 && d.tipo == SQL_VARYING && t.size() * 3 <= qsizetype(d.tamanho)) {
    // The usual case, written straight into the message: no intermediate buffer.
    static QStringEncoder codificador(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    char* inicio = reinterpret_cast<char*>(p + sizeof(uint16_t));
    const qsizetype n = codificador.appendToBuffer(inicio, t) - inicio;
    // A UTF-8 column of n characters is described with 4n bytes: both limits hold.
    if (n > qsizetype(d.tamanho / 4) && caracteres(t.toString()) > qsizetype(d.tamanho / 4)) longoDemais();
    const uint16_t tamanho = uint16_t(n);
    std::memcpy(p, &tamanho, sizeof tamanho);
    std::memcpy(linha + d.deslocamentoNulo, &presente, sizeof presente);
    return;
  }
  // Other charsets are written as Cp1252 bytes; there the byte count alone is the limit.
  const QByteArray b = utf8 ? t.toUtf8() : Cp1252::codifica(t.toString());
  if (b.size() > qsizetype(d.tamanho) ||
      (utf8 && b.size() > qsizetype(d.tamanho / 4) && caracteres(t.toString()) > qsizetype(d.tamanho / 4)))
    longoDemais();
  gravaBytes(d, p, b);
  std::memcpy(linha + d.deslocamentoNulo, &presente, sizeof presente);
}

// Writes one value into its slot of a message and sets its null indicator. The indicator is 0 when
// a value was written, and -1 for a null value, blank text in a non-text column, or an invalid
// date, time or timestamp.
void codifica(const Descritor& d, unsigned char* linha, const Dado& v, const ContextoBlob& ctx,
              const Quem& quem) {
  if (v.tipo() == Dado::Tipo::DezMilesimos && d.tipo == SQL_INT64 && d.escala == -4) {
    // The program's amounts go as they are: a save of a line sends a hundred of them.
    const int64_t x = v.comoDezMilesimos();
    const short presente = 0;
    std::memcpy(linha + d.deslocamento, &x, sizeof x);
    std::memcpy(linha + d.deslocamentoNulo, &presente, sizeof presente);
    return;
  }
  short ind = -1;
  unsigned char* p = linha + d.deslocamento;
  const bool texto = d.tipo == SQL_TEXT || d.tipo == SQL_VARYING || d.tipo == SQL_BLOB;
  // An empty text stands for null in a parameter that is not text (a cleared date or number).
  const bool vazio = v.nulo() || (!texto && v.tipo() == Dado::Tipo::Texto && v.comoTexto().trimmed().isEmpty());
  if (!vazio) {
    ind = 0;
    switch (d.tipo) {
      case SQL_SHORT:
        gravaInteiro<int16_t>(p, v, d.escala, quem);
        break;
      case SQL_LONG:
        gravaInteiro<int32_t>(p, v, d.escala, quem);
        break;
      case SQL_INT64:
        gravaInteiro<int64_t>(p, v, d.escala, quem);
        break;
      case SQL_FLOAT: {
        const float x = float(v.comoReal());
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_DOUBLE:
      case SQL_D_FLOAT: {
        const double x = v.comoReal();
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TYPE_DATE: {
        const QDate data = v.comoData();
        if (!data.isValid()) {
          ind = -1;
          break;
        }
        const ISC_DATE x = ISC_DATE(data.toJulianDay() - kDiaJulianoIsc);
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TYPE_TIME: {
        const QTime h = v.comoHora();
        if (!h.isValid()) {
          ind = -1;
          break;
        }
        // ISC times count tenths of a millisecond: 12:00:00 is 43,200,000 ms, stored as
        // 432,000,000.
        const ISC_TIME x = ISC_TIME(h.msecsSinceStartOfDay()) * 10;
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TIMESTAMP: {
        const QDateTime dh = v.comoDataHora();
        if (!dh.isValid()) {
          ind = -1;
          break;
        }
        ISC_TIMESTAMP x;
        x.timestamp_date = ISC_DATE(dh.date().toJulianDay() - kDiaJulianoIsc);
        x.timestamp_time = ISC_TIME(dh.time().msecsSinceStartOfDay()) * 10;
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_BOOLEAN: {
        const FB_BOOLEAN x = v.comoBooleano() ? FB_TRUE : FB_FALSE;
        std::memcpy(p, &x, sizeof x);
        break;
      }
      case SQL_TEXT:
      case SQL_VARYING: {
        if (v.tipo() != Dado::Tipo::Bytes) {
          // codificaTexto sets the indicator itself; the write at the end stores the same 0 again.
          codificaTexto(d, linha, v.comoTexto(), quem);
          break;
        }
        const QByteArray b = v.comoBytes();
        if (b.size() > qsizetype(d.tamanho))
          throw ErroBanco(QStringLiteral("O texto \"%1\" é longo demais para %2.").arg(v.comoTexto(), quem.texto()));
        gravaBytes(d, p, b);
        break;
      }
      case SQL_BLOB: {
        // Text goes into a blob as UTF-8, whatever the blob's subtype; bytes go as they are.
        const QByteArray b = v.tipo() == Dado::Tipo::Bytes ? v.comoBytes() : v.comoTexto().toUtf8();
        const ISC_QUAD id = gravaBlob(ctx, b);
        std::memcpy(p, &id, sizeof id);
        break;
      }
      // A SQL_NULL slot holds no data; only the indicator below is written.
      case SQL_NULL:
        break;
      default:
        throw ErroBanco(QStringLiteral("Tipo de dado %1 não suportado em %2.").arg(d.tipo).arg(quem.texto()));
    }
  }
  // Written last, so a value that throws above leaves the slot's indicator as it was.
  std::memcpy(linha + d.deslocamentoNulo, &ind, sizeof ind);
}

// The reverse of codifica: a null indicator gives an empty Dado. Exact numbers come back through
// valorEscalado, so a column at scale -2 holding 1234 reads as the amount 12.34.
Dado decodifica(const Descritor& d, const unsigned char* linha, const ContextoBlob& ctx) {
  if (nulo(d, linha)) return Dado();
  const unsigned char* p = linha + d.deslocamento;
  switch (d.tipo) {
    case SQL_SHORT: {
      int16_t x;
      std::memcpy(&x, p, sizeof x);
      return valorEscalado(x, d.escala);
    }
    case SQL_LONG: {
      int32_t x;
      std::memcpy(&x, p, sizeof x);
      return valorEscalado(x, d.escala);
    }
    case SQL_INT64: {
      int64_t x;
      std::memcpy(&x, p, sizeof x);
      return valorEscalado(x, d.escala);
    }
    case SQL_FLOAT: {
      float x;
      std::memcpy(&x, p, sizeof x);
      return Dado(double(x));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double x;
      std::memcpy(&x, p, sizeof x);
      return Dado(x);
    }
    case SQL_TEXT: {
      const char* c = reinterpret_cast<const char*>(p);
      // OCTETS columns come back as raw bytes, untrimmed, since trailing blanks may be data there.
      if (d.charset == kCharsetOctets) return Dado::bytes(QByteArray(c, d.tamanho));
      qsizetype n = d.tamanho;
      while (n > 0 && c[n - 1] == ' ') --n;  // CHAR columns come padded with blanks
      return Dado(textoDeBytes(c, n, d.charset));
    }
    case SQL_VARYING: {
      uint16_t n;
      std::memcpy(&n, p, sizeof n);
      const char* c = reinterpret_cast<const char*>(p + sizeof n);
      if (d.charset == kCharsetOctets) return Dado::bytes(QByteArray(c, n));
      return Dado(textoDeBytes(c, n, d.charset));
    }
    case SQL_TYPE_DATE: {
      ISC_DATE x;
      std::memcpy(&x, p, sizeof x);
      return Dado(QDate::fromJulianDay(qint64(x) + kDiaJulianoIsc));
    }
    case SQL_TYPE_TIME: {
      ISC_TIME x;
      std::memcpy(&x, p, sizeof x);
      // Dividing by 10 drops the last tenth of a millisecond.
      return Dado(QTime::fromMSecsSinceStartOfDay(int(x / 10)));
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP x;
      std::memcpy(&x, p, sizeof x);
      return Dado(QDateTime(QDate::fromJulianDay(qint64(x.timestamp_date) + kDiaJulianoIsc),
                             QTime::fromMSecsSinceStartOfDay(int(x.timestamp_time / 10))));
    }
    case SQL_BOOLEAN:
      // Any non-zero byte reads as true.
      return Dado(*p != 0);
    case SQL_BLOB: {
      ISC_QUAD id;
      std::memcpy(&id, p, sizeof id);
      const QByteArray b = leBlob(ctx, id);
      // Subtype 1 is a text blob, decoded as UTF-8 with the Cp1252 fallback; other subtypes stay
      // as bytes. Reading needs ctx, so the row's transaction must still be active.
      if (d.subtipo == 1) return Dado(textoDoMotor(b));
      return Dado::bytes(b);
    }
    case SQL_NULL:
      return Dado();
    default:
      throw ErroBanco(QStringLiteral("Tipo de dado %1 não suportado no campo %2.").arg(d.tipo).arg(d.nome));
  }
}

namespace {

// The integer of an exact number's column, as stored.
std::optional<int64_t> inteiroCru(const Descritor& d, const unsigned char* p) {
  switch (d.tipo) {
    case SQL_SHORT: {
      int16_t x;
      std::memcpy(&x, p, sizeof x);
      return x;
    }
    case SQL_LONG: {
      int32_t x;
      std::memcpy(&x, p, sizeof x);
      return x;
    }
    case SQL_INT64: {
      int64_t x;
      std::memcpy(&x, p, sizeof x);
      return x;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

// A fast path for amounts: an exact-number column goes straight to ten-thousandths (scale -2, 1234
// gives 123400). Null reads as 0. Other column types, or a rescale that gives no value, return
// nullopt.
std::optional<int64_t> dezMilesimosDireto(const Descritor& d, const unsigned char* linha) {
  if (d.tipo != SQL_SHORT && d.tipo != SQL_LONG && d.tipo != SQL_INT64) return std::nullopt;
  if (nulo(d, linha)) return 0;
  const std::optional<int64_t> cru = inteiroCru(d, linha + d.deslocamento);
  // The amounts of the program are stored with four decimals: no rescaling.
  if (d.escala == -4) return cru;
  return Decimal::reescala(*cru, d.escala, -4);
}

// Same for plain integers. Only exact columns at scale 0 qualify, and null reads as 0.
std::optional<int64_t> inteiroDireto(const Descritor& d, const unsigned char* linha) {
  if (d.escala != 0) return std::nullopt;
  if (d.tipo != SQL_SHORT && d.tipo != SQL_LONG && d.tipo != SQL_INT64) return std::nullopt;
  if (nulo(d, linha)) return 0;
  return inteiroCru(d, linha + d.deslocamento);
}

// Returns a view into the row buffer itself, valid only while that buffer is unchanged. Null gives
// an empty view; OCTETS and non-text columns give nullopt.
std::optional<QByteArrayView> bytesDeTexto(const Descritor& d, const unsigned char* linha) {
  if ((d.tipo != SQL_VARYING && d.tipo != SQL_TEXT) || d.charset == kCharsetOctets) return std::nullopt;
  if (nulo(d, linha)) return QByteArrayView();
  const unsigned char* p = linha + d.deslocamento;
  if (d.tipo == SQL_VARYING) {
    uint16_t n;
    std::memcpy(&n, p, sizeof n);
    return QByteArrayView(reinterpret_cast<const char*>(p + sizeof n), n);
  }
  const char* c = reinterpret_cast<const char*>(p);
  qsizetype n = d.tamanho;
  while (n > 0 && c[n - 1] == ' ') --n;  // CHAR columns come padded with blanks
  return QByteArrayView(c, n);
}

// Decodes by the column's charset, as decodifica does; a null column gives an empty string.
std::optional<QString> textoDireto(const Descritor& d, const unsigned char* linha) {
  const auto bytes = bytesDeTexto(d, linha);
  if (!bytes) return std::nullopt;
  return textoDeBytes(bytes->data(), bytes->size(), d.charset);
}

// desconecta clears att and releases the handle before it throws, so swallowing its error leaves
// nothing open.
NucleoConexao::~NucleoConexao() {
  try {
    desconecta();
  } catch (const ErroBanco&) {
    // The handles are released either way; nothing is left to report to.
  }
}

void NucleoConexao::exigeConectada() const {
  if (!att) throw ErroBanco(QStringLiteral("O banco de dados %1 não está conectado.").arg(arquivo));
}

// Blocks SIGTERM, SIGINT and SIGHUP on this thread for the scope, so none breaks into the engine
// call; the previous mask is kept for the destructor.
RetomaSinais::RetomaSinais() {
  sigset_t bloqueados;
  sigemptyset(&bloqueados);
  for (const int sinal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&bloqueados, sinal);
  pthread_sigmask(SIG_BLOCK, &bloqueados, &m_anterior);
}

RetomaSinais::~RetomaSinais() {
  // Runs while those signals are still blocked, before the mask is restored.
  PedidoTermino::retoma();
  // A signal that came meanwhile is delivered here, to the program's handler.
  pthread_sigmask(SIG_SETMASK, &m_anterior, nullptr);
}

// Attaches at most once; an already connected core returns at once. The file's count in the
// process table and geracao change only after a successful attach.
void NucleoConexao::conecta() {
  if (att) return;
  if (arquivo.isEmpty()) throw ErroBanco(QStringLiteral("Nenhum arquivo de banco de dados foi indicado."));
  protegido([&] {
    Status st;
    RetomaSinais retoma;
    IXpbBuilder* dpb = util()->getXpbBuilder(st.get(), IXpbBuilder::DPB, nullptr, 0);
    try {
      dpb->insertString(st.get(), isc_dpb_user_name, "sysdba");
      dpb->insertString(st.get(), isc_dpb_password, "quintapel");
      // Asks for UTF-8 as the connection's character set, the form textoDoMotor expects of the
      // engine's messages.
      dpb->insertString(st.get(), isc_dpb_lc_ctype, "UTF8");
      // encodeName gives the file name in the system's local 8-bit form.
      const QByteArray nome = QFile::encodeName(arquivo);
      att = provedor()->attachDatabase(st.get(), nome.constData(), dpb->getBufferLength(st.get()),
                                       dpb->getBuffer(st.get()));
    } catch (...) {
      dpb->dispose();
      throw;
    }
    // The DPB builder is disposed on both paths; att stays null when the attach fails.
    dpb->dispose();
  });
  ++geracao;
  ++arquivosConectados()[caminhoAbsoluto(arquivo)];
}

void NucleoConexao::desconecta() {
  if (!att) return;
  // Dependents are told first and transactions discarded next, each over a copy of its list, since
  // each may remove itself while being told.
  for (Dependente* d : std::vector<Dependente*>(dependentes)) d->desconexao();
  for (NucleoTransacao* t : std::vector<NucleoTransacao*>(transacoes)) t->descarta();
  entradasProcedimentos.clear();
  IAttachment* a = att;
  // att is cleared and the file's count dropped before the detach, so even a failed detach leaves
  // the core disconnected with its handle released.
  att = nullptr;
  const QString chave = caminhoAbsoluto(arquivo);
  auto& conectados = arquivosConectados();
  if (--conectados[chave] <= 0) conectados.remove(chave);
  try {
    Status st;
    // The last detachment of a database waits for the engine's threads to end and then opens its
    // shared files: a signal must not break into it either.
    RetomaSinais retoma;
    a->detach(st.get());
  } catch (const FbException& e) {
    a->release();
    throw erroDe(e);
  }
}

// Rolls back an active transaction and leaves the connection's list, so desconecta never visits a
// destroyed transaction.
NucleoTransacao::~NucleoTransacao() {
  descarta();
  if (conexao) std::erase(conexao->transacoes, this);
}

// Moves the transaction from one connection's list to another's. This is refused while a handle is
// active, since that handle belongs to the old attachment.
void NucleoTransacao::vincula(std::shared_ptr<NucleoConexao> c) {
  if (c == conexao) return;
  if (tra) throw ErroBanco(QStringLiteral("O banco de dados de uma transação ativa não pode ser trocado."));
  if (conexao) std::erase(conexao->transacoes, this);
  conexao = std::move(c);
  if (conexao) conexao->transacoes.push_back(this);
}

// alterada starts false for each new transaction.
void NucleoTransacao::inicia() {
  if (tra) throw ErroBanco(QStringLiteral("A transação já está ativa."));
  if (!conexao) throw ErroBanco(QStringLiteral("A transação não tem banco de dados."));
  conexao->exigeConectada();
  protegido([&] {
    Status st;
    tra = conexao->att->startTransaction(st.get(), unsigned(tpb.size()),
                                         reinterpret_cast<const unsigned char*>(tpb.constData()));
  });
  alterada = false;
}

namespace {
[[noreturn]] void inativa() { throw ErroBanco(QStringLiteral("A transação não está ativa.")); }
}  // namespace

// Dependents hear of the end before the commit. tra is cleared only after success, so a failed
// commit leaves the transaction active for a rollback.
void NucleoTransacao::commit() {
  if (!tra) inativa();
  avisaFim();
  protegido([&] {
    Status st;
    tra->commit(st.get());  // releases the handle on success
  });
  tra = nullptr;
  alterada = false;
  preparada = false;
}

// Phase one of a two-phase commit, with the given description handed to the engine; the handle
// stays until commit, rollback or soltaPreparada.
void NucleoTransacao::prepara(const QByteArray& descricao) {
  if (!tra) inativa();
  avisaFim();
  protegido([&] {
    Status st;
    tra->prepare(st.get(), unsigned(descricao.size()), reinterpret_cast<const unsigned char*>(descricao.constData()));
  });
  preparada = true;
}

// Does nothing unless prepara succeeded on this handle.
void NucleoTransacao::soltaPreparada() {
  if (!tra || !preparada) return;
  // Released without an end, the engine keeps it prepared, as a stop of the process would.
  tra->release();
  tra = nullptr;
  preparada = false;
  alterada = false;
}

// Commits and keeps the same handle, so tra stays set and dependents are not told of an end.
void NucleoTransacao::commitRetendo() {
  if (!tra) inativa();
  protegido([&] {
    Status st;
    tra->commitRetaining(st.get());
  });
  alterada = false;
}

void NucleoTransacao::rollback() {
  if (!tra) inativa();
  avisaFim();
  protegido([&] {
    Status st;
    tra->rollback(st.get());
  });
  tra = nullptr;
  alterada = false;
  preparada = false;
}

void NucleoTransacao::rollbackRetendo() {
  if (!tra) inativa();
  protegido([&] {
    Status st;
    tra->rollbackRetaining(st.get());
  });
  alterada = false;
}

// Used by destructors and disconnection. Errors only go into a private status; when the rollback
// fails the handle is released instead, and tra is cleared either way.
void NucleoTransacao::descarta() noexcept {
  if (!tra) return;
  avisaFim();
  StatusSilencioso st;
  tra->rollback(st.get());
  if (st.falhou()) tra->release();
  tra = nullptr;
  alterada = false;
  preparada = false;
}

void NucleoTransacao::avisaFim() noexcept {
  if (!conexao) return;
  // Iterates a copy, as a dependent may remove itself from the list while being told.
  for (Dependente* d : std::vector<Dependente*>(conexao->dependentes)) d->fimTransacao(this);
}

// Frees a statement's parts in any state. The metadata is released, the statement freed (or
// released when freeing fails), and the owner removed from its connection's dependents. Dropping
// the connection reference last may destroy the core, which then detaches.
void liberaComando(IStatement*& stmt, IMessageMetadata*& entrada, IMessageMetadata*& saida,
                   std::shared_ptr<NucleoConexao>& conexao, Dependente* dono) noexcept {
  if (entrada) entrada->release();
  if (saida) saida->release();
  entrada = saida = nullptr;
  if (stmt) {
    StatusSilencioso st;
    stmt->free(st.get());  // releases on success
    if (st.falhou()) stmt->release();
    stmt = nullptr;
  }
  if (conexao) std::erase(conexao->dependentes, dono);
  conexao.reset();
}

// Turns entries such as "read_committed", "ISC_TPB_NOWAIT" or "lock_write=clientes" into a
// transaction parameter buffer. The version byte comes first, then one byte per flag, plus a
// length and a value for table locks and the lock timeout. Names ignore case and may carry the
// isc_tpb_ prefix. Blank entries are skipped, so an all-blank list gives an empty buffer; an
// unknown name or a bad value raises ErroBanco.
QByteArray montaTpb(const QStringList& parametros) {
  struct Item {
    const char* nome;
    char codigo;
  };
  static const Item itens[] = {
      {"consistency", isc_tpb_consistency},     {"concurrency", isc_tpb_concurrency},
      {"shared", isc_tpb_shared},               {"protected", isc_tpb_protected},
      {"exclusive", isc_tpb_exclusive},         {"wait", isc_tpb_wait},
      {"nowait", isc_tpb_nowait},               {"read", isc_tpb_read},
      {"write", isc_tpb_write},                 {"ignore_limbo", isc_tpb_ignore_limbo},
      {"read_committed", isc_tpb_read_committed}, {"autocommit", isc_tpb_autocommit},
      {"rec_version", isc_tpb_rec_version},     {"no_rec_version", isc_tpb_no_rec_version},
      {"restart_requests", isc_tpb_restart_requests}, {"no_auto_undo", isc_tpb_no_auto_undo},
  };
  QByteArray tpb;
  for (const QString& bruto : parametros) {
    QString p = bruto.trimmed().toLower();
    if (p.isEmpty()) continue;
    if (p.startsWith(u"isc_tpb_")) p = p.mid(8);
    if (tpb.isEmpty()) tpb.append(char(isc_tpb_version3));
    const qsizetype igual = p.indexOf(u'=');
    const QString nome = igual < 0 ? p : p.left(igual).trimmed();
    // The value is cut from the trimmed raw entry, not the lower-cased one, so it keeps its
    // original spelling.
    const QString valor = igual < 0 ? QString() : bruto.trimmed().mid(bruto.trimmed().indexOf(u'=') + 1).trimmed();
    if (nome == u"lock_read" || nome == u"lock_write") {
      // Example: "lock_write = clientes" appends the lock_write code, 8, then "CLIENTES".
      const QByteArray tabela = valor.toUpper().toUtf8();
      if (tabela.isEmpty() || tabela.size() > 255) throw ErroBanco(QStringLiteral("Parâmetro de transação inválido: %1").arg(bruto));
      tpb.append(char(nome == u"lock_read" ? isc_tpb_lock_read : isc_tpb_lock_write));
      tpb.append(char(tabela.size()));
      tpb.append(tabela);
      continue;
    }
    if (nome == u"lock_timeout") {
      bool ok = false;
      const int32_t segundos = valor.toInt(&ok);
      if (!ok) throw ErroBanco(QStringLiteral("Parâmetro de transação inválido: %1").arg(bruto));
      tpb.append(char(isc_tpb_lock_timeout));
      tpb.append(char(sizeof segundos));
      // Written low byte first: 10 seconds appends the code, 4, then 10, 0, 0, 0.
      for (unsigned i = 0; i < sizeof segundos; ++i) tpb.append(char((segundos >> (8 * i)) & 0xff));
      continue;
    }
    bool achou = false;
    for (const Item& item : itens) {
      if (nome == QLatin1String(item.nome)) {
        tpb.append(item.codigo);
        achou = true;
        break;
      }
    }
    if (!achou) throw ErroBanco(QStringLiteral("Parâmetro de transação desconhecido: %1").arg(bruto));
  }
  return tpb;
}

// Closings run at process exit in reverse order of registration, before the rest of Estado is
// destroyed.
void registraFechamento(std::function<void()> fecha) { estado().fechamentos.push_back(std::move(fecha)); }

// True while any attachment of this process is open on the file, compared by absolute path.
bool arquivoConectado(const QString& caminho) {
  return arquivosConectados().contains(caminhoAbsoluto(caminho));
}

}  // namespace bd::interno
