/*
 * Captures the foreign-payment section's screens against a declaration database built for them.
 * PreparaBanco copies the template database and adds three beneficiaries, with two payments for
 * the first. Abertura then opens that copy as the declaration before any form is built, so every
 * form below reads this data. The relation list and the search form are each saved as opened and
 * in a second state. The editor, hosted in a plain frame, is saved on the first beneficiary, on a
 * new one being keyed with one payment line, with its country list open, and by its grid alone.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QVBoxLayout>

#include "Telas.h"
#include "controles/PaletaTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "secoes/gui/TGradeValoresRemessa.h"
#include "secoes/gui/TfrmRemessa.h"
#include "nucleo/colecoes/TColecao.h"
#include "secoes/gui/TfrmPesquisarRemessa.h"
#include "secoes/gui/TfrmRelFonteBeneficiario.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_remessa_testes {

namespace {

// The same name is given to the copy, to the script run on it and to Abertura, so the three stay
// on one file; its digits are the NI and calendar year set on tolv below.
const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

// The declaration database of the pictures: a copy of the template with a few beneficiaries
// abroad and their payments, open as the declaration.
struct Abertura : TColecao {
  // Opening happens in the constructor, so the connection is set up as soon as the object exists
  // and is used by each form built while it is alive.
  explicit Abertura(const QString& arquivo) { AbrirBancoDeclaracao(arquivo, false); }
  // Left empty: here the collection serves only to open the declaration connection and runs no
  // query of its own.
  void AbreConsulta(bd::Consulta&) override {}
};

// The template is copied first and the script runs on the copy; explicit ids tie both payments to
// beneficiary 1, the one the editor is later positioned on.
void PreparaBanco(PastaProgramaTemp& pasta) {
  pasta.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
  // Beneficiary 1 fills every address field and a relation code, 2 has a null NIF and an NI, and 3
  // gives only NIF, name and city, so full, partial and minimal records exist; the payments are
  // 15000 with 2250 withheld, which is 15%, and 8750.5 with 0 withheld.
  pasta.roda(kBanco, QStringLiteral(
                         "insert into tb_remessa (trem_id, trem_in_tipo_beneficiario, trem_cd_pais, trem_nif, "
                         "trem_in_benef_dispensa_nif, trem_in_pais_dispensa_nif, trem_in_pf_pj, trem_ni, trem_nome, "
                         "trem_cd_rel_fonte_beneficiario, trem_logradouro, trem_numero, trem_complemento, trem_bairro, "
                         "trem_cx_postal, trem_cidade, trem_estado, trem_telefone) values "
                         "(1, '2', 586, 'PY80012345', 'N', 'N', '0', null, 'TRANSPORTES DEL ESTE SA', '530', "
                         "'Avenida Mariscal Lopez', '1234', 'Piso 3', 'Villa Morra', '1209', 'Asuncion', 'Central', "
                         "'59521600000');\n"
                         "insert into tb_remessa (trem_id, trem_in_tipo_beneficiario, trem_cd_pais, trem_nif, "
                         "trem_in_benef_dispensa_nif, trem_in_pais_dispensa_nif, trem_in_pf_pj, trem_ni, trem_nome, "
                         "trem_logradouro, trem_numero, trem_cidade) values "
                         "(2, '1', 586, null, 'S', 'N', '1', '123456789', 'JUAN CARLOS BENITEZ', 'Calle Palma', '55', "
                         "'Ciudad del Este');\n"
                         "insert into tb_remessa (trem_id, trem_in_tipo_beneficiario, trem_cd_pais, trem_nif, trem_nome, "
                         "trem_cidade) values (3, '2', 63, 'AR30712345678', 'DISTRIBUIDORA PORTENA SRL', "
                         "'Buenos Aires');\n"
                         "insert into tb_valor_remessa (tvre_id, trem_id, tvre_data, tvre_cd_retencao, "
                         "tvre_cd_tipo_rendimento, tvre_cd_forma_tributacao, tvre_vl_rendimento_pago, tvre_vl_irrf) "
                         "values (1, 1, '2013-02-15', '0473', 110, 10, 15000, 2250);\n"
                         "insert into tb_valor_remessa (tvre_id, trem_id, tvre_data, tvre_cd_retencao, "
                         "tvre_cd_tipo_rendimento, tvre_cd_forma_tributacao, tvre_vl_rendimento_pago, tvre_vl_irrf) "
                         "values (2, 1, '2013-06-10', '0473', 110, 40, 8750.5, 0);\n"));
}

}  // namespace

TOLV_TELAS(Remessa) {
  PastaProgramaTemp& pasta = ctx.pasta();
  PreparaBanco(pasta);
  // Built after the copy exists and alive until the function returns, past every form below.
  Abertura abertura(kBanco);

  {
    TfrmRelFonteBeneficiario relacao;
    ctx.salva(relacao, QStringLiteral("TfrmRelFonteBeneficiario"));
    // The first picture shows the list as opened; the second is taken after positioning it on code
    // 540.
    relacao.Posiciona(QStringLiteral("540"));
    ctx.salva(relacao, QStringLiteral("TfrmRelFonteBeneficiario-estado"));
    relacao.hide();
  }
  {
    TfrmPesquisarRemessa pesquisa;
    // The country list is cleared and refilled so it holds only these three entries; codes 63 and
    // 586 are the countries of the inserted beneficiaries.
    pesquisa.LimpaPaises();
    pesquisa.AdicionaPais(QStringLiteral("ARGENTINA"), QStringLiteral("63"));
    pesquisa.AdicionaPais(QStringLiteral("PARAGUAI"), QStringLiteral("586"));
    pesquisa.AdicionaPais(QStringLiteral("URUGUAI"), QStringLiteral("845"));
    ctx.salva(pesquisa, QStringLiteral("TfrmPesquisarRemessa"));
    // The search runs on the copy's rows, giving the second picture its results.
    pesquisa.Executa();
    ctx.salva(pesquisa, QStringLiteral("TfrmPesquisarRemessa-estado"));
    pesquisa.hide();
  }
  {
    TTolv tolv;
    // The NI and year match the digits in kBanco's file name.
    tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    QWidget janela;
    janela.setFont(PaletaTolv::arial(8));
    PaletaTolv::pinta(&janela, PaletaTolv::kFundo);
    auto* l = new QVBoxLayout(&janela);
    // Zero margins let the editor fill the whole 760 by 640 frame.
    l->setContentsMargins(0, 0, 0, 0);
    auto* editor = new TfrmRemessa(&janela);
    l->addWidget(editor);
    janela.resize(760, 640);
    TContextoPagina contexto;
    contexto.declaracao = &tolv;
    // The context carries only the declaration; no container is set.
    editor->Inicializa(contexto);
    // Shown as its tab is chosen, then led to a beneficiary as a search hit leads it.
    janela.show();
    // Lets the pending show and layout events run, so the editor is laid out before it is
    // positioned and drawn.
    QApplication::processEvents();

    // The first beneficiary, a company with its relation, and its two payments with their totals.
    editor->Posicionar(QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("-1"));
    ctx.salva(janela, QStringLiteral("TfrmRemessa"));

    // A new person being keyed: no NIF for a reason given, a line being typed.
    editor->Inclui();
    // Index 0 of the editor's own type list is chosen.
    editor->findChild<QComboBox*>(QStringLiteral("cbbInTipoBeneficiario"))->setCurrentIndex(0);
    auto* paises = editor->findChild<QComboBox*>(QStringLiteral("cbbCdPais"));
    // findText gives -1 when the editor's list lacks the text, and index -1 leaves the combo with
    // no selection.
    paises->setCurrentIndex(paises->findText(QStringLiteral("URUGUAI")));
    // click toggles the box, so the state shown depends on it starting unchecked.
    editor->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->click();
    editor->findChild<QLineEdit*>(QStringLiteral("edtNome"))->setText(QStringLiteral("MARIA FERNANDA SUAREZ"));
    editor->findChild<QLineEdit*>(QStringLiteral("edtCidade"))->setText(QStringLiteral("Montevideo"));
    // Called after the panel fields are set and before the value line is added.
    editor->SaiDoPainel();
    editor->IncluiValor();
    // Cells are given as row, column: row 0 gets the date in column 0, the code in 1 and the
    // amount in 4, with columns 2 and 3 left untouched.
    editor->AtribuiValor(0, 0, QStringLiteral("05/09/2013"));
    editor->AtribuiValor(0, 1, QStringLiteral("0473"));
    editor->AtribuiValor(0, 4, QStringLiteral("3200"));
    // Called with 4, the last column written.
    editor->Grade()->Sincroniza(4);
    ctx.salva(janela, QStringLiteral("TfrmRemessa-estado"));
    // The country list open, at the country the keys typed found.
    paises->showPopup();
    QApplication::processEvents();
    // The open list is its own top-level window, so the view's window is saved instead of janela.
    ctx.salva(*paises->view()->window(), QStringLiteral("TfrmRemessa-paises"));
    paises->hidePopup();
    // The payment lines that the controller's view holds are edited and shown in this grid.
    ctx.salva(*editor->Grade(), QStringLiteral("TfrmValoresRemessa"));
    // The value line is undone and the editor finalised while janela and tolv still exist.
    editor->DesfazValor();
    editor->Finaliza();
  }
  // Runs after the block, once every form of the section has been destroyed.
  TColecao::FechaConexoes();
}

}  // namespace telas_remessa_testes
